#pragma once
// The PBX's call events of the softphone's tests in the program logged in at the PBX test peer: the
// user 201 (extension id 7201) and one other party for each call reference (10 Bert Kowal 202,
// 11 Cyril Lis 203, 12 Dana Wrona 205, 13 Ewa Sowa 206).

#include "../mainwindow/controllerfixture.h"
#include "pbxpeer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace CallChanges {

inline const QString Me = QStringLiteral("201");
inline const QString MyId = QStringLiteral("7201");
inline const QString Calls = QStringLiteral("Calls");

struct Party
{
    QString number;
    QString name;
};

// the other party of each call reference
inline Party partyOf(const QString &cr)
{
    if (cr == QLatin1String("11"))
        return {QStringLiteral("203"), QStringLiteral("Cyril Lis")};
    if (cr == QLatin1String("12"))
        return {QStringLiteral("205"), QStringLiteral("Dana Wrona")};
    if (cr == QLatin1String("13"))
        return {QStringLiteral("206"), QStringLiteral("Ewa Sowa")};
    return {QStringLiteral("202"), QStringLiteral("Bert Kowal")};
}

// One "Change_EV" of the PBX: the call of that reference between the user and its party in that
// state ("Connect", "Release", ...); the dialling states are the user's own call to the party.
inline QString changeEvent(const QString &state, const QString &cr)
{
    static const QStringList dialling{"MakeCall", "Echo", "Proceeding", "Alerting"};
    const Party p = partyOf(cr);
    const QString party = QStringLiteral("<Number>%1</Number><Comment>%2</Comment>").arg(p.number, p.name);
    const QString me = QStringLiteral("<Number>%1</Number>").arg(Me);
    const bool out = dialling.contains(state);
    return QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2_ST</CallsState>"
                          "<CR>%3</CR><Calling>%4</Calling><Called>%5</Called></Change_EV>")
        .arg(MyId, state, cr, out ? me : party, out ? party : me);
}

// The program as the controller builds it, logged in at the peer as the user, with the run's
// folders in dir; why says what failed.
inline bool startAtThePeer(QTemporaryDir &dir, PbxPeer &peer, std::unique_ptr<Nimbletalker> &controller,
                           QString *why)
{
    if (!dir.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    ControllerFixture::useRunFolders(dir);
    const PeerFixture::PeerModules modules = ControllerFixture::servePeerAs(peer, Me, QStringLiteral("demo201"), MyId);
    if (!modules.login) {
        *why = QStringLiteral("the peer serves no login");
        return false;
    }
    return ControllerFixture::startLoggedIn(controller, ControllerFixture::accountFile(dir, peer.port()), why);
}

} // namespace CallChanges
