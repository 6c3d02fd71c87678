UPDATE `Shortcut` SET `Description` = 'Lịch âm dương Việt Nam' WHERE `Shortcut` = 'StartMenuShortcut'
UPDATE `LaunchCondition` SET `Description` = 'Máy đã có một phiên bản Oskadel mới hơn. Muốn cài phiên bản này, hãy gỡ phiên bản kia trước.' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'
