// The navigation group's list of buttons: adding, inserting before and after, removing and
// emptying its nodes, and the list shown in a message box.
#include "navbar/nvo_qq_group.h"

#include "runtime/ui/messagebox.h"

#include <memory>

using namespace runtime;

namespace {

// Sets only the node's four texts; the callers link it in themselves. The list then holds each
// node through raw pointers until of_removebutton or of_resetlist deletes it.
std::unique_ptr<nvo_qq_node> NewNode(const String &btnid, const String &text, const String &picnormal,
                                     const String &picfocus)
{
    auto node = std::make_unique<nvo_qq_node>();
    node->btnid = btnid;
    node->text = text;
    node->picnormal = picnormal;
    node->picfocus = picfocus;
    return node;
}

} // namespace

// Deletes every node still in the list when the group goes.
nvo_qq_group::~nvo_qq_group() { of_resetlist(); }

// Walks from firstnode along nextnode and returns the first node whose btnid matches, or null.
// With duplicate ids, only the earliest can be found, removed or used as an anchor.
nvo_qq_node *nvo_qq_group::find(const String &btnid) const
{
    for (nvo_qq_node *node = firstnode; node; node = node->nextnode)
        if (node->btnid == btnid)
            return node;
    return nullptr;
}

// Each node adds a line with its id and text separated by a tab, then the head and tail ids
// follow. An empty list shows only the heading.
void nvo_qq_group::of_showallbtn()
{
    String ls_text = "结点列表";
    for (nvo_qq_node *node = firstnode; node; node = node->nextnode)
        ls_text += String("\r") + node->btnid + "\t" + node->text;
    if (firstnode)
        ls_text += String("\r") + "头结点:" + firstnode->btnid;
    if (lastnode)
        ls_text += String("\r") + "尾结点:" + lastnode->btnid;
    MessageBox("Node List", ls_text);
}

// Joins the node's neighbours to each other. A missing neighbour means the node sat at that end,
// so firstnode or lastnode moves to the other neighbour; removing the only node empties both. An
// unknown id returns false and changes nothing.
bool nvo_qq_group::of_removebutton(const String &st_btnid)
{
    nvo_qq_node *node = find(st_btnid);
    if (!node)
        return false;
    nvo_qq_node *before = node->previousnode;
    nvo_qq_node *after = node->nextnode;
    if (before)
        before->nextnode = after;
    else
        firstnode = after;
    if (after)
        after->previousnode = before;
    else
        lastnode = before;
    delete node;
    return true;
}

// Links a new node ahead of the first node with st_btnid. If that node was the head, the new one
// becomes firstnode; lastnode never changes here. No node is made when the anchor is missing.
bool nvo_qq_group::of_insertbefore(const String &st_btnid, const String &st_newbtnid, const String &st_text,
                                   const String &st_picnormal, const String &st_picfocus)
{
    nvo_qq_node *found = find(st_btnid);
    if (!found)
        return false;
    nvo_qq_node *node = NewNode(st_newbtnid, st_text, st_picnormal, st_picfocus).release();
    node->previousnode = found->previousnode;
    node->nextnode = found;
    if (found->previousnode)
        found->previousnode->nextnode = node;
    else
        firstnode = node;
    found->previousnode = node;
    return true;
}

// Appends at the tail and returns true every time; a duplicate btnid is accepted.
bool nvo_qq_group::of_addbutton(const String &st_btnid, const String &st_text, const String &st_picnormal,
                                const String &st_picfocus)
{
    nvo_qq_node *node = NewNode(st_btnid, st_text, st_picnormal, st_picfocus).release();
    if (!firstnode) {
        firstnode = lastnode = node;
    } else {
        node->previousnode = lastnode;
        lastnode->nextnode = node;
        lastnode = node;
    }
    return true;
}

// If the anchor was the tail, the new node becomes lastnode; firstnode never changes here.
bool nvo_qq_group::of_insertafter(const String &st_btnid, const String &st_newbtnid, const String &st_text,
                                  const String &st_picnormal, const String &st_picfocus)
{
    nvo_qq_node *found = find(st_btnid);
    if (!found)
        return false;
    nvo_qq_node *node = NewNode(st_newbtnid, st_text, st_picnormal, st_picfocus).release();
    node->previousnode = found;
    node->nextnode = found->nextnode;
    if (found->nextnode)
        found->nextnode->previousnode = node;
    else
        lastnode = node;
    found->nextnode = node;
    return true;
}

// Deletes nodes from the head, counting them, and returns the count. lastnode is cleared at the
// end because it pointed at a deleted node.
long nvo_qq_group::of_resetlist()
{
    long ll_count = 0;
    while (firstnode) {
        nvo_qq_node *node = firstnode;
        firstnode = node->nextnode;
        delete node;
        ++ll_count;
    }
    lastnode = nullptr;
    return ll_count;
}

// Uses the normal picture as the focus picture too.
void nvo_qq_group::of_addbutton(const String &st_btnid, const String &st_text, const String &st_picnormal)
{
    of_addbutton(st_btnid, st_text, st_picnormal, st_picnormal);
}
