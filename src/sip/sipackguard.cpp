#include "sipackguard.h"

#include <belle-sip/belle-sip.h>

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <deque>
#include <dlfcn.h>
#include <mutex>
#include <utility>

// The functions below replace the SIP stack's own of the same name for the whole process (the
// executable exports them, see CMakeLists.txt): the SIP library calls them, and they hand on to
// the stack's functions found behind them.

namespace {

using SendRequest = int (*)(belle_sip_client_transaction_t *);
using SendRequestTo = int (*)(belle_sip_client_transaction_t *, belle_sip_uri_t *);
using SendAck = void (*)(belle_sip_dialog_t *, belle_sip_request_t *);

template <typename F>
F next(const char *name)
{
    static_assert(sizeof(F) == sizeof(void *), "a function pointer");
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The 2xx answers to INVITEs that were acknowledged, by Call-ID and CSeq: the newest few hundred
// (a call's ACK and its BYE are seconds or hours apart, but never hundreds of calls).
class AckedAnswers
{
public:
    void add(const QString &callId, unsigned cseq)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_acked.emplace_back(callId, cseq);
        if (m_acked.size() > 256)
            m_acked.pop_front();
    }
    bool contains(const QString &callId, unsigned cseq) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &entry : m_acked) {
            if (entry.second == cseq && entry.first == callId)
                return true;
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<std::pair<QString, unsigned>> m_acked;
};

AckedAnswers &acked()
{
    static AckedAnswers answers;
    return answers;
}

QString callIdOf(const belle_sip_dialog_t *dialog)
{
    const belle_sip_header_call_id_t *header = belle_sip_dialog_get_call_id(dialog);
    return header ? QString::fromUtf8(belle_sip_header_call_id_get_call_id(header)) : QString();
}

unsigned cseqOf(belle_sip_request_t *request)
{
    auto *header = belle_sip_message_get_header_by_type(BELLE_SIP_MESSAGE(request), belle_sip_header_cseq_t);
    return header ? belle_sip_header_cseq_get_seq_number(header) : 0;
}

// The INVITE whose 2xx answer the dialog still owes an ACK: the last transaction of a dialog
// of ours that the answer confirmed, when nobody acknowledged that answer.
belle_sip_request_t *unacknowledgedInvite(belle_sip_dialog_t *dialog)
{
    if (!dialog || belle_sip_dialog_is_server(dialog) || belle_sip_dialog_get_state(dialog) != BELLE_SIP_DIALOG_CONFIRMED)
        return nullptr;
    belle_sip_transaction_t *last = belle_sip_dialog_get_last_transaction(dialog);
    if (!last || !BELLE_SIP_OBJECT_IS_INSTANCE_OF(last, belle_sip_client_transaction_t))
        return nullptr;
    const char *method = belle_sip_transaction_get_method(last);
    belle_sip_response_t *answer = belle_sip_transaction_get_response(last);
    if (!method || qstrcmp(method, "INVITE") != 0 || !answer)
        return nullptr;
    const int code = belle_sip_response_get_status_code(answer);
    if (code < 200 || code >= 300)
        return nullptr;
    belle_sip_request_t *invite = belle_sip_transaction_get_request(last);
    if (!invite || acked().contains(callIdOf(dialog), cseqOf(invite)))
        return nullptr;
    return invite;
}

void acknowledgeBeforeBye(belle_sip_client_transaction_t *transaction)
{
    belle_sip_transaction_t *t = BELLE_SIP_TRANSACTION(transaction);
    belle_sip_request_t *request = t ? belle_sip_transaction_get_request(t) : nullptr;
    if (!request || qstrcmp(belle_sip_request_get_method(request), "BYE") != 0)
        return;
    belle_sip_dialog_t *dialog = belle_sip_transaction_get_dialog(t);
    belle_sip_request_t *invite = unacknowledgedInvite(dialog);
    if (!invite)
        return;
    const unsigned cseq = cseqOf(invite);
    belle_sip_request_t *ack = belle_sip_dialog_create_ack(dialog, cseq);
    if (!ack)
        return;
    qInfo().noquote() << "sip::acknowledgeBeforeBye" << "the answer to INVITE" << cseq << "of call" << callIdOf(dialog)
                      << "came after the call was ended here: it is acknowledged before the BYE";
    belle_sip_dialog_send_ack(dialog, ack);
}

} // namespace

extern "C" {

// every ACK of a dialog: the answers it acknowledges are noted
void belle_sip_dialog_send_ack(belle_sip_dialog_t *dialog, belle_sip_request_t *request)
{
    static const SendAck stack = next<SendAck>("belle_sip_dialog_send_ack");
    if (dialog && request)
        acked().add(callIdOf(dialog), cseqOf(request));
    if (stack)
        stack(dialog, request);
}

// Requests of the SIP library leave through these two: a BYE that would end a call whose 2xx
// answer was not acknowledged has the ACK go first.
int belle_sip_client_transaction_send_request(belle_sip_client_transaction_t *transaction)
{
    static const SendRequest stack = next<SendRequest>("belle_sip_client_transaction_send_request");
    acknowledgeBeforeBye(transaction);
    return stack ? stack(transaction) : -1;
}

int belle_sip_client_transaction_send_request_to(belle_sip_client_transaction_t *transaction, belle_sip_uri_t *proxy)
{
    static const SendRequestTo stack = next<SendRequestTo>("belle_sip_client_transaction_send_request_to");
    acknowledgeBeforeBye(transaction);
    return stack ? stack(transaction, proxy) : -1;
}

} // extern "C"

namespace sip {

bool ackGuardActive()
{
    static const bool active = [] {
        const auto used = [](const char *name, void *mine) { return dlsym(RTLD_DEFAULT, name) == mine; };
        const bool mine =
            used("belle_sip_client_transaction_send_request",
                 reinterpret_cast<void *>(&belle_sip_client_transaction_send_request))
            && used("belle_sip_client_transaction_send_request_to",
                    reinterpret_cast<void *>(&belle_sip_client_transaction_send_request_to))
            && used("belle_sip_dialog_send_ack", reinterpret_cast<void *>(&belle_sip_dialog_send_ack));
        if (!mine) {
            qWarning() << "sip::ackGuardActive" << "the SIP stack's own functions are used: an answer that"
                       << "crosses a CANCEL is ended with BYE alone";
        }
        return mine;
    }();
    return active;
}

} // namespace sip
