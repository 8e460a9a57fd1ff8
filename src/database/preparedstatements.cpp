/*
 * Keeps one query per SQL text for a single connection and hands it out reset, looking first by
 * the text's address and then by its content. Both look-ups lead to the same map node, and a query
 * whose driver or statement handle is gone is replaced in that node, so references given out
 * earlier see the new one.
 */
#include "preparedstatements.h"

#include "statementrun.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVarLengthArray>
#include <QVariant>

PreparedStatements::PreparedStatements(QSqlDatabase &db)
    : m_db(db)
{
}

bool PreparedStatements::isLive(const QSqlQuery &query)
{
    // the driver's handle of the statement: null once the connection has finalised it
    const QSqlResult *result = query.result();
    if (!result)
        return false;
    const QVariant handle = result->handle();
    return handle.isValid() && handle.constData() && *static_cast<void *const *>(handle.constData());
}

QSqlQuery &PreparedStatements::get(const QString &sql)
{
    QSqlQuery *known = m_byAddress.value(sql.constData());
    if (!known) {
        auto it = m_queries.find(sql);
        if (it == m_queries.end())
            it = m_queries.emplace(sql, QSqlQuery()).first;
        known = &it->second;
        if (it->first.constData() == sql.constData())
            m_byAddress.insert(sql.constData(), known);
    }
    QSqlQuery &query = *known;
    if (query.driver() == m_db.driver() && isLive(query)) {
        query.finish();
        return query;
    }
    // new, or finalised with its connection; one that does not prepare is tried again next time
    query = QSqlQuery(m_db);
    query.prepare(sql);
    return query;
}

void PreparedStatements::clear()
{
    // The addresses lead to queries inside m_queries, so both are emptied together; an entry left
    // here would point at a destroyed query.
    m_byAddress.clear();
    m_queries.clear();
}

void PreparedStatements::takeInSchemaChange()
{
    for (auto &kept : m_queries) {
        QSqlQuery &query = kept.second;
        if (query.driver() != m_db.driver() || !isLive(query))
            continue;
        query.finish();
        StatementRun run(query);
        if (!run.isValid() || !run.readsOnly())
            continue;
        const QVarLengthArray<QVariant, 64> none(run.placeholders());
        run.exec(none.constData(), none.size());
    }
}
