# Stands in for a year table check when node was not found at configure time.
message(FATAL_ERROR "node was not found when the build was configured: install nodejs 18 or later "
                    "(scripts/setup-tests.sh does), then configure again")
