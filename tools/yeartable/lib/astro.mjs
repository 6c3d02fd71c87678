// Astronomy for the lunar calendar computed from first principles: the
// moments of the new moons and of the sun's arrival at given apparent
// longitudes, in Universal Time.

const kDeg = Math.PI / 180;
const kJ2000 = 2451545.0;

function Norm360(deg) {
  const r = deg % 360;
  return r < 0 ? r + 360 : r;
}

function SinD(deg) {
  return Math.sin(deg * kDeg);
}

// ΔT = TT − UT in seconds at the decimal year y.
// Espenak & Meeus, "Five Millennium Canon of Solar Eclipses" (NASA TP-2006-214141),
// polynomial expressions for ΔT, the pieces from -500 to 2150.
export function DeltaT(y) {
  if (y < -500) throw new RangeError(`ΔT is not tabulated here before -500 (${y})`);
  if (y < 500) {
    const u = y / 100;
    return 10583.6 - 1014.41 * u + 33.78311 * u ** 2 - 5.952053 * u ** 3 - 0.1798452 * u ** 4
      + 0.022174192 * u ** 5 + 0.0090316521 * u ** 6;
  }
  if (y < 1600) {
    const u = (y - 1000) / 100;
    return 1574.2 - 556.01 * u + 71.23472 * u ** 2 + 0.319781 * u ** 3 - 0.8503463 * u ** 4
      - 0.005050998 * u ** 5 + 0.0083572073 * u ** 6;
  }
  if (y < 1700) {
    const t = y - 1600;
    return 120 - 0.9808 * t - 0.01532 * t ** 2 + t ** 3 / 7129;
  }
  if (y < 1800) {
    const t = y - 1700;
    return 8.83 + 0.1603 * t - 0.0059285 * t ** 2 + 0.00013336 * t ** 3 - t ** 4 / 1174000;
  }
  if (y < 1860) {
    const t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t ** 2 + 0.0041116 * t ** 3 - 0.00037436 * t ** 4
      + 0.0000121272 * t ** 5 - 0.0000001699 * t ** 6 + 0.000000000875 * t ** 7;
  }
  if (y < 1900) {
    const t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t ** 2 + 0.01680668 * t ** 3 - 0.0004473624 * t ** 4 + t ** 5 / 233174;
  }
  if (y < 1920) {
    const t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t ** 2 + 0.0061966 * t ** 3 - 0.000197 * t ** 4;
  }
  if (y < 1941) {
    const t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t ** 2 + 0.0020936 * t ** 3;
  }
  if (y < 1961) {
    const t = y - 1950;
    return 29.07 + 0.407 * t - (t * t) / 233 + (t * t * t) / 2547;
  }
  if (y < 1986) {
    const t = y - 1975;
    return 45.45 + 1.067 * t - (t * t) / 260 - (t * t * t) / 718;
  }
  if (y < 2005) {
    const t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3 + 0.000651814 * t ** 4
      + 0.00002373599 * t ** 5;
  }
  if (y < 2050) {
    const t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  if (y < 2150) {
    const u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
  }
  throw new RangeError(`ΔT is not tabulated here after 2150 (${y})`);
}

// Decimal year of a Julian Ephemeris Day, as the ΔT polynomials expect it.
function DecimalYear(jd) {
  return 2000 + (jd - kJ2000) / 365.2425;
}

export function TtToUt(jde) {
  return jde - DeltaT(DecimalYear(jde)) / 86400;
}

// Mean phase plus periodic and planetary corrections of the new moon number k
// (k = 0 is the new moon of 6 January 2000), as a Julian Ephemeris Day.
// Jean Meeus, Astronomical Algorithms, 2nd ed., chapter 49 (Phases of the Moon).
export function NewMoonJde(k) {
  const t = k / 1236.85;
  const t2 = t * t;
  const t3 = t2 * t;
  const t4 = t3 * t;
  let jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.00000015 * t3 + 0.00000000073 * t4;
  const e = 1 - 0.002516 * t - 0.0000074 * t2;
  const m = 2.5534 + 29.1053567 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
  const f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
  const om = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

  jde += -0.4072 * SinD(mp)
    + 0.17241 * e * SinD(m)
    + 0.01608 * SinD(2 * mp)
    + 0.01039 * SinD(2 * f)
    + 0.00739 * e * SinD(mp - m)
    - 0.00514 * e * SinD(mp + m)
    + 0.00208 * e * e * SinD(2 * m)
    - 0.00111 * SinD(mp - 2 * f)
    - 0.00057 * SinD(mp + 2 * f)
    + 0.00056 * e * SinD(2 * mp + m)
    - 0.00042 * SinD(3 * mp)
    + 0.00042 * e * SinD(m + 2 * f)
    + 0.00038 * e * SinD(m - 2 * f)
    - 0.00024 * e * SinD(2 * mp - m)
    - 0.00017 * SinD(om)
    - 0.00007 * SinD(mp + 2 * m)
    + 0.00004 * SinD(2 * mp - 2 * f)
    + 0.00004 * SinD(3 * m)
    + 0.00003 * SinD(mp + m - 2 * f)
    + 0.00003 * SinD(2 * mp + 2 * f)
    - 0.00003 * SinD(mp + m + 2 * f)
    + 0.00003 * SinD(mp - m + 2 * f)
    - 0.00002 * SinD(mp - m - 2 * f)
    - 0.00002 * SinD(3 * mp + m)
    + 0.00002 * SinD(4 * mp);

  const planetary = [
    [325, 299.77 + 0.107408 * k - 0.009173 * t2],
    [165, 251.88 + 0.016321 * k],
    [164, 251.83 + 26.651886 * k],
    [126, 349.42 + 36.412478 * k],
    [110, 84.66 + 18.206239 * k],
    [62, 141.74 + 53.303771 * k],
    [60, 207.14 + 2.453732 * k],
    [56, 154.84 + 7.30686 * k],
    [47, 34.52 + 27.261239 * k],
    [42, 207.19 + 0.121824 * k],
    [40, 291.34 + 1.844379 * k],
    [37, 161.72 + 24.198154 * k],
    [35, 239.56 + 25.513099 * k],
    [23, 331.55 + 3.592518 * k],
  ];
  for (const [coefficient, argument] of planetary) jde += 0.000001 * coefficient * SinD(argument);
  return jde;
}

// The new moon number whose mean phase lies nearest to the Julian Day jd.
export function NearestNewMoonNumber(jd) {
  return Math.round((jd - 2451550.09766) / 29.530588861);
}

// Heliocentric coordinates of the Earth, truncated VSOP87 series: terms
// [A, B, C] summed as A cos(B + C τ), τ in Julian millennia from J2000.0.
// Jean Meeus, Astronomical Algorithms, 2nd ed., chapter 32 and Appendix III (Earth).
const kEarthL = [
  [
    [175347046, 0, 0], [3341656, 4.6692568, 6283.07585], [34894, 4.6261, 12566.1517],
    [3497, 2.7441, 5753.3849], [3418, 2.8289, 3.5231], [3136, 3.6277, 77713.7715],
    [2676, 4.4181, 7860.4194], [2343, 6.1352, 3930.2097], [1324, 0.7425, 11506.7698],
    [1273, 2.0371, 529.691], [1199, 1.1096, 1577.3435], [990, 5.233, 5884.927],
    [902, 2.045, 26.298], [857, 3.508, 398.149], [780, 1.179, 5223.694],
    [753, 2.533, 5507.553], [505, 4.583, 18849.228], [492, 4.205, 775.523],
    [357, 2.92, 0.067], [317, 5.849, 11790.629], [284, 1.899, 796.298],
    [271, 0.315, 10977.079], [243, 0.345, 5486.778], [206, 4.806, 2544.314],
    [205, 1.869, 5573.143], [202, 2.458, 6069.777], [156, 0.833, 213.299],
    [132, 3.411, 2942.463], [126, 1.083, 20.775], [115, 0.645, 0.98],
    [103, 0.636, 4694.003], [102, 0.976, 15720.839], [102, 4.267, 7.114],
    [99, 6.21, 2146.17], [98, 0.68, 155.42], [86, 5.98, 161000.69],
    [85, 1.3, 6275.96], [85, 3.67, 71430.7], [80, 1.81, 17260.15],
    [79, 3.04, 12036.46], [75, 1.76, 5088.63], [74, 3.5, 3154.69],
    [74, 4.68, 801.82], [70, 0.83, 9437.76], [62, 3.98, 8827.39],
    [61, 1.82, 7084.9], [57, 2.78, 6286.6], [56, 4.39, 14143.5],
    [56, 3.47, 6279.55], [52, 0.19, 12139.55], [52, 1.33, 1748.02],
    [51, 0.28, 5856.48], [49, 0.49, 1194.45], [41, 5.37, 8429.24],
    [41, 2.4, 19651.05], [39, 6.17, 10447.39], [37, 6.04, 10213.29],
    [37, 2.57, 1059.38], [36, 1.71, 2352.87], [36, 1.78, 6812.77],
    [33, 0.59, 17789.85], [30, 0.44, 83996.85], [30, 2.74, 1349.87],
    [25, 3.16, 4690.48],
  ],
  [
    [628331966747, 0, 0], [206059, 2.678235, 6283.07585], [4303, 2.6351, 12566.1517],
    [425, 1.59, 3.523], [119, 5.796, 26.298], [109, 2.966, 1577.344],
    [93, 2.59, 18849.23], [72, 1.14, 529.69], [68, 1.87, 398.15],
    [67, 4.41, 5507.55], [59, 2.89, 5223.69], [56, 2.17, 155.42],
    [45, 0.4, 796.3], [36, 0.47, 775.52], [29, 2.65, 7.11],
    [21, 5.34, 0.98], [19, 1.85, 5486.78], [19, 4.97, 213.3],
    [17, 2.99, 6275.96], [16, 0.03, 2544.31], [16, 1.43, 2146.17],
    [15, 1.21, 10977.08], [12, 2.83, 1748.02], [12, 3.26, 5088.63],
    [12, 5.27, 1194.45], [12, 2.08, 4694], [11, 0.77, 553.57],
    [10, 1.3, 6286.6], [10, 4.24, 1349.87], [9, 2.7, 242.73],
    [9, 5.64, 951.72], [8, 5.3, 2352.87], [6, 2.65, 9437.76],
    [6, 4.67, 4690.48],
  ],
  [
    [52919, 0, 0], [8720, 1.0721, 6283.0758], [309, 0.867, 12566.152],
    [27, 0.05, 3.52], [16, 5.19, 26.3], [16, 3.68, 155.42],
    [10, 0.76, 18849.23], [9, 2.06, 77713.77], [7, 0.83, 775.52],
    [5, 4.66, 1577.34], [4, 1.03, 7.11], [4, 3.44, 5573.14],
    [3, 5.14, 796.3], [3, 6.05, 5507.55], [3, 1.19, 242.73],
    [3, 6.12, 529.69], [3, 0.31, 398.15], [3, 2.28, 553.57],
    [2, 4.38, 5223.69], [2, 3.75, 0.98],
  ],
  [
    [289, 5.844, 6283.076], [35, 0, 0], [17, 5.49, 12566.15],
    [3, 5.2, 155.42], [1, 4.72, 3.52], [1, 5.3, 18849.23],
    [1, 5.97, 242.73],
  ],
  [[114, 3.142, 0], [8, 4.13, 6283.08], [1, 3.84, 12566.15]],
  [[1, 3.14, 0]],
];

const kEarthR = [
  [
    [100013989, 0, 0], [1670700, 3.0984635, 6283.07585], [13956, 3.05525, 12566.1517],
    [3084, 5.1985, 77713.7715], [1628, 1.1739, 5753.3849], [1576, 2.8469, 7860.4194],
    [925, 5.453, 11506.77], [542, 4.564, 3930.21], [472, 3.661, 5884.927],
    [346, 0.964, 5507.553], [329, 5.9, 5223.694], [307, 0.299, 5573.143],
    [243, 4.273, 11790.629], [212, 5.847, 1577.344], [186, 5.022, 10977.079],
    [175, 3.012, 18849.228], [110, 5.055, 5486.778], [98, 0.89, 6069.78],
    [86, 5.69, 15720.84], [86, 1.27, 161000.69], [65, 0.27, 17260.15],
    [63, 0.92, 529.69], [57, 2.01, 83996.85], [56, 5.24, 71430.7],
    [49, 3.25, 2544.31], [47, 2.58, 775.52], [45, 5.54, 9437.76],
    [43, 6.01, 6275.96], [39, 5.36, 4694], [38, 2.39, 8827.39],
    [37, 0.83, 19651.05], [37, 4.9, 12139.55], [36, 1.67, 12036.46],
    [35, 1.84, 2942.46], [33, 0.24, 7084.9], [32, 0.18, 5088.63],
    [32, 1.78, 398.15], [28, 1.21, 6286.6], [28, 1.9, 6279.55],
    [26, 4.59, 10447.39],
  ],
  [
    [103019, 1.10749, 6283.07585], [1721, 1.0644, 12566.1517], [702, 3.142, 0],
    [32, 1.02, 18849.23], [31, 2.84, 5507.55], [25, 1.32, 5223.69],
    [18, 1.42, 1577.34], [10, 5.91, 10977.08], [9, 1.42, 6275.96],
    [9, 0.27, 5486.78],
  ],
  [
    [4359, 5.7846, 6283.0758], [124, 5.579, 12566.152], [12, 3.14, 0],
    [9, 3.63, 77713.77], [6, 1.87, 5573.14], [3, 5.47, 18849.23],
  ],
  [[145, 4.273, 6283.076], [7, 3.92, 12566.15]],
  [[4, 2.56, 6283.08]],
];

function SumSeries(series, tau) {
  let total = 0;
  let power = 1;
  for (const terms of series) {
    let sum = 0;
    for (let i = 0; i < terms.length; i++) {
      const term = terms[i];
      sum += term[0] * Math.cos(term[1] + term[2] * tau);
    }
    total += sum * power;
    power *= tau;
  }
  return total / 1e8;
}

// Nutation in longitude, in arc seconds (accurate to about 0.5").
// Jean Meeus, Astronomical Algorithms, 2nd ed., chapter 22 (the shorter expression).
function NutationInLongitude(t) {
  const om = 125.04452 - 1934.136261 * t;
  const l = 280.4665 + 36000.7698 * t;
  const lp = 218.3165 + 481267.8813 * t;
  return -17.2 * SinD(om) - 1.32 * SinD(2 * l) - 0.23 * SinD(2 * lp) + 0.21 * SinD(2 * om);
}

// Apparent geocentric longitude of the sun, in degrees [0, 360), at the
// Julian Ephemeris Day jde: geometric longitude from VSOP87, reduced to the
// FK5 system, corrected for nutation and aberration.
// Jean Meeus, Astronomical Algorithms, 2nd ed., chapter 25 ("Higher accuracy").
export function SunApparentLongitude(jde) {
  const tau = (jde - kJ2000) / 365250;
  const t = tau * 10;
  const l = SumSeries(kEarthL, tau) / kDeg;
  const r = SumSeries(kEarthR, tau);
  const geometric = l + 180;
  const fk5 = -0.09033 / 3600;
  const nutation = NutationInLongitude(t) / 3600;
  const aberration = -20.4898 / 3600 / r;
  return Norm360(geometric + fk5 + nutation + aberration);
}

// The Julian Ephemeris Day, near `guess`, at which the sun's apparent
// longitude equals `target` degrees (Newton's method; the sun moves about
// 360/365.24 degrees a day).
// Jean Meeus, Astronomical Algorithms, 2nd ed., chapter 27 (the correction step for equinoxes and solstices).
export function SunLongitudeJde(target, guess) {
  let jde = guess;
  for (let i = 0; i < 50; i++) {
    const delta = 58 * SinD(target - SunApparentLongitude(jde));
    jde += delta;
    if (Math.abs(delta) < 1e-8) return jde;
  }
  throw new Error(`no convergence for solar longitude ${target}`);
}
