// Small track logs for the GPS converter: four fixes a second apart across midnight UTC
// (15 March 2021 23:59:58 to 16 March 00:00:01) at 52 N, moving east from 15 E, climbing from
// 100 m. The NMEA log has a GGA then an RMC sentence per second, so every point has its
// elevation before its date.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex::test {

// The column file the track becomes with UTC times.
inline constexpr const char* kMidnightTrackUtcColumns =
    "LON LAT ALT UTC_DATE UTC_TIME\r\n"
    "15.00000000 52.00000000 100.00 03/15/21 23:59:58\r\n"
    "15.01666667 52.00000000 101.00 03/15/21 23:59:59\r\n"
    "15.03333333 52.00000000 102.00 03/16/21 00:00:00\r\n"
    "15.05000000 52.00000000 103.00 03/16/21 00:00:01\r\n";

inline std::string NmeaSentence(const std::string& body) {
    unsigned sum = 0;
    for (unsigned char c : body) sum ^= c;
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// The RMC sentences date the fixes `firstDay` and `nextDay` (ddmmyy) with the status given.
inline std::string MidnightTrackNmea(const char* firstDay = "150321",
                                     const char* nextDay = "160321", char status = 'A') {
    const char* const times[] = {"235958", "235959", "000000", "000001"};
    const char* const dates[] = {firstDay, firstDay, nextDay, nextDay};
    std::string log;
    for (int i = 0; i < 4; ++i) {
        char lon[16], alt[16];
        std::snprintf(lon, sizeof lon, "0150%d.0000", i);
        std::snprintf(alt, sizeof alt, "%d.0", 100 + i);
        const std::string t = std::string(times[i]) + ".00";
        log += NmeaSentence("GPGGA," + t + ",5200.0000,N," + lon + ",E,1,08,0.9," + alt +
                            ",M,0.0,M,,");
        log += NmeaSentence("GPRMC," + t + "," + status + ",5200.0000,N," + lon + ",E,0.0,0.0," +
                            dates[i] + ",,");
    }
    return log;
}

// A log of `fixes` GGA+RMC pairs four a second from 10:00:00.00 UTC on 16 March 2021, each
// fix 0.005 minutes of latitude further north.
inline std::string FourHertzNmea(int fixes) {
    std::string log;
    for (int i = 0; i < fixes; ++i) {
        char t[32], lat[32];
        std::snprintf(t, sizeof t, "1000%02d.%02d", i / 4, (i % 4) * 25);
        std::snprintf(lat, sizeof lat, "5200.%04d", 50 * i);
        log += NmeaSentence(std::string("GPGGA,") + t + "," + lat +
                            ",N,01500.0000,E,1,08,0.9,100.0,M,0.0,M,,");
        log += NmeaSentence(std::string("GPRMC,") + t + ",A," + lat +
                            ",N,01500.0000,E,0.0,0.0,160321,,");
    }
    return log;
}

// The same track as a GPX file, in 2021 or in another year.
inline std::string MidnightTrackGpx(int year = 2021) {
    const char* const times[] = {"03-15T23:59:58Z", "03-15T23:59:59Z", "03-16T00:00:00Z",
                                 "03-16T00:00:01Z"};
    std::string stamps[4];
    for (int i = 0; i < 4; ++i) stamps[i] = std::to_string(year) + "-" + times[i];
    std::string gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "<trk><name>walk</name><trkseg>\n";
    for (int i = 0; i < 4; ++i) {
        char point[200];
        std::snprintf(point, sizeof point,
                      "<trkpt lat=\"52.0\" lon=\"%.10f\"><ele>%d.0</ele><time>%s</time></trkpt>\n",
                      15.0 + i / 60.0, 100 + i, stamps[i].c_str());
        gpx += point;
    }
    return gpx + "</trkseg></trk>\n</gpx>\n";
}

inline std::string WaypointOnlyGpx() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<wpt lat=\"52\" "
           "lon=\"15\"><ele>1</ele><time>2021-03-15T23:59:58Z</time><name>A</name></wpt>\n"
           "</gpx>\n";
}

}  // namespace tarvex::test
