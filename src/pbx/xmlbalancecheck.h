#pragma once
// Structural check of one received frame before anything of it is dispatched: every element
// that is opened is closed, by its own name, in order. A lexical pass over the text (comments,
// CDATA, processing instructions and quoted attribute values skipped), several times cheaper
// than a second full XML parse of every frame. Errors inside text or names are left to the
// dispatching parser, which stops at them.

#include <QString>

class XmlBalanceCheck
{
public:
    // 0 when balanced; otherwise the number of elements open where the check failed
    // (at least 1: a stray end tag or cut-off markup counts as one)
    static int unbalancedDepth(const QString &text);
};
