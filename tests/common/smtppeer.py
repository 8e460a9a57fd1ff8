"""A mail server for the tests, on loopback: aiosmtpd with the AUTH and STARTTLS that its command
line lacks. Run by Debian's /usr/bin/python3 (aiosmtpd is Debian's python3-aiosmtpd).

Prints "PORT <n>" once it listens on 127.0.0.1 (a free port). Each mail received becomes
<outdir>/<n>.eml (as delivered) and <outdir>/<n>.json (envelope, login and the parsed mail:
sender, recipients, subject, text and each attachment's name, size and SHA-256). Every AUTH
attempt adds a line "<mechanism> <login> <ok|refused> <tls|plain>" to <outdir>/auth.log.

--cert/--key offer STARTTLS (and require it before MAIL); --user/--password require a login;
--plain-auth offers AUTH also without TLS; --no-auth-mechanism drops PLAIN or LOGIN from the offer.
"""
import argparse
import asyncio
import email
import email.policy
import hashlib
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

args = None


def tls_state(server):
    return "tls" if server._tls_protocol is not None else "plain"


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.outdir, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.content)
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        sender = msg["from"].addresses[0] if msg["from"] else None
        text = ""
        body = msg.get_body(preferencelist=("plain",))
        if body is not None:
            text = body.get_content().replace("\r\n", "\n")
        attachments = []
        for part in msg.iter_attachments():
            data = part.get_payload(decode=True) or b""
            attachments.append({"filename": part.get_filename(), "size": len(data),
                                "sha256": hashlib.sha256(data).hexdigest()})
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else "",
            "tls": tls_state(server),
            "from_name": sender.display_name if sender else "",
            "from_address": sender.addr_spec if sender else "",
            "to": [a.addr_spec for a in msg["to"].addresses] if msg["to"] else [],
            "subject": str(msg["subject"]),
            "text": text,
            "attachments": attachments,
        }
        with open(base + ".json.part", "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.replace(base + ".json.part", base + ".json")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    login = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?"
    with open(os.path.join(args.outdir, "auth.log"), "a") as f:
        f.write("%s %s %s %s\n" % (mechanism, login, "ok" if ok else "refused", tls_state(server)))
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


async def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--plain-auth", action="store_true")
    parser.add_argument("--no-auth-mechanism", action="append", default=[])
    args = parser.parse_args()

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    handler = Handler(args.outdir)
    auth = args.user is not None

    def factory():
        return SMTP(handler, hostname="localhost", tls_context=context, require_starttls=context is not None,
                    auth_required=auth, auth_require_tls=not args.plain_auth,
                    authenticator=authenticator if auth else None,
                    auth_exclude_mechanism=args.no_auth_mechanism, data_size_limit=None)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, host="127.0.0.1", port=0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    # until the test ends the process
    await asyncio.Event().wait()


if __name__ == "__main__":
    import logging
    import warnings
    warnings.simplefilter("ignore")
    # the plain-login set-up is what some tests want; its warning says nothing new
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    asyncio.run(main())
