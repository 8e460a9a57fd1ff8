#pragma once
// A reproducible PBX stream for the framer's benchmark and fuzz seeds: small events of several
// modules between large synchronisation answers, in both code pages.

#include <QByteArray>
#include <QList>

inline QList<QByteArray> sampleFrames()
{
    QList<QByteArray> frames;
    const QByteArray utf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (int round = 0; round < 40; ++round) {
        for (int e = 0; e < 20; ++e) {
            const QByteArray n = QByteArray::number(round * 100 + e);
            frames << utf8Decl + "<VEXIL>\n  <Calls>\n    <Refresh_EV>\n      <CR>" + n + "</CR>\n      <State>Alerting</State>\n"
                          "      <Src_Id>" + n + "</Src_Id>\n      <Src_Number>20" + n + "</Src_Number>\n"
                          "      <Src_Name>Zo\xc5\x9b" "ka " + n + "</Src_Name>\n    </Refresh_EV>\n  </Calls>\n</VEXIL>\n";
            frames << utf8Decl + "<VEXIL><Status><Status_EV><Id>" + n + "</Id><PhoneState>Free</PhoneState>"
                          "<AppState>AVAILABLE</AppState><Info>w biurze</Info></Status_EV></Status></VEXIL>\n";
        }
        QByteArray rows;
        for (int r = 0; r < 400; ++r) {
            const QByteArray n = QByteArray::number(round * 1000 + r);
            rows += "<Row><RowType>Add</RowType><Contact><Id>" + n + "</Id><Name>Kowalski " + n +
                    "</Name><Surname>J\xc3\xb3zef</Surname><Company>Firma</Company><Phone><Number>4812" + n +
                    "</Number><Type>Work</Type></Phone></Contact></Row>";
        }
        frames << utf8Decl + "<VEXIL><Sync><Records_ANS><CId>" + QByteArray::number(round + 1) +
                      "</CId><SyncType>Book</SyncType>" + rows + "<Marker>m" + QByteArray::number(round) +
                      "</Marker></Records_ANS></Sync></VEXIL>\n";
        frames << utf8Decl + "<VEXIL><Stream><WDOk/></Stream></VEXIL>\n";
    }
    return frames;
}
