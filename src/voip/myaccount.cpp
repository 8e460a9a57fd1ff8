/*
 * Owns the incoming calls through one list, which MyCall also consults at its end: a call that
 * finds itself there leaves the list and releases itself.
 */
#include "myaccount.h"

#include "mycall.h"

#include <QDebug>

MyAccount::MyAccount()
{
    qDebug() << "*** Account is being created";
}

MyAccount::~MyAccount()
{
    qDebug() << "*** Account is being deleted: No of calls=" << m_calls.size();
    const QList<MyCall *> calls = m_calls;
    // Emptied before the deletions, so calls() names no call that is being deleted. The copy keeps
    // the pointers, and the reason is set first because the call's destructor logs it.
    m_calls.clear();
    for (MyCall *call : calls)
        call->setEndReason(QStringLiteral("its SIP account goes (a new login or the end of the program)"));
    qDeleteAll(calls);
}

void MyAccount::onIncomingCall(sip::OnIncomingCallParam &prm)
{
    auto *call = new MyCall(this, prm.callId);
    const sip::CallInfo info = call->getInfo();
    qDebug().noquote() << "*** Incoming Call: " + info.remoteUri + " [" + info.stateText + "]";
    // Listed before the answer, since onCallState looks for the call here when it ends.
    m_calls << call;
    sip::CallOpParam op;
    op.statusCode = 200;
    try {
        call->answer(op);
    } catch (const sip::Error &e) {
        // the library refused to take it: the call goes, which ends it at the far end too
        qWarning().noquote() << "MyAccount::onIncomingCall: the call cannot be answered:" << e.info();
        m_calls.removeOne(call);
        delete call;
    }
}

void MyAccount::onRegState(sip::OnRegStateParam &prm)
{
    qDebug() << (getInfo().regIsActive ? "*** Register:" : "*** Unregister:") << " code=" << prm.code;
}

void MyAccount::removeCall(MyCall *call)
{
    m_calls.removeOne(call);
}
