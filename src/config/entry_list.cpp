/*
 * Both functions walk a pointer to the owning link rather than to a node, so the head and the
 * inner links need no separate cases.
 */
#include "config/entry_list.h"

#include "common/field_text.h"

namespace olv {

void appendEntry(std::unique_ptr<EntryNode>& head, std::string_view text) {
    std::unique_ptr<EntryNode>* tail = &head;
    while (*tail) {
        tail = &(*tail)->next;
    }
    *tail = std::make_unique<EntryNode>();
    setFieldText((*tail)->text, text);
}

bool removeEntry(std::unique_ptr<EntryNode>& head, std::size_t index) {
    std::unique_ptr<EntryNode>* link = &head;
    for (std::size_t i = 0; i < index && *link; ++i) {
        link = &(*link)->next;
    }
    if (!*link) {
        return false;
    }
    // `gone` owns the removed node while its successor takes its place, so only that node is
    // freed.
    std::unique_ptr<EntryNode> gone = std::move(*link);
    *link = std::move(gone->next);
    return true;
}

} // namespace olv
