// Doubly linked list of pointers whose nodes come from blocks (the common
// core of CPtrList and CObList).
#pragma once
#include <stdlib.h>
#include "object.h"

// A POSITION is the address of a list node under another pointer type. Null stands for no element,
// and a POSITION stays usable until its node is removed.
struct __POSITION {};
typedef __POSITION* POSITION;

// Nodes are carved out of malloc'ed blocks and move between the live chain and the free list. No
// constructor or destructor runs for the data, so T has to be a plain type such as a pointer. What
// a stored pointer refers to is not deleted by the list.
template <class T>
class TPointerList : public CObject {
  struct Node {
    Node* next;
    Node* prev;
    T data;
  };
  struct Block {
    Block* next;
  };

 public:
  explicit TPointerList(int blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
  ~TPointerList() override { RemoveAll(); }

  int GetCount() const { return m_count; }
  int GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  T& GetHead() { return m_head->data; }
  T GetHead() const { return m_head->data; }
  T& GetTail() { return m_tail->data; }
  T GetTail() const { return m_tail->data; }
  POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_head); }
  POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_tail); }

  // Moves pos on before returning, so the caller may remove the element just returned and still
  // continue with pos. After the tail, pos is null.
  T& GetNext(POSITION& pos) {
    Node* n = reinterpret_cast<Node*>(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
  }
  T& GetPrev(POSITION& pos) {
    Node* n = reinterpret_cast<Node*>(pos);
    pos = reinterpret_cast<POSITION>(n->prev);
    return n->data;
  }
  T& GetAt(POSITION pos) { return reinterpret_cast<Node*>(pos)->data; }
  void SetAt(POSITION pos, T value) { reinterpret_cast<Node*>(pos)->data = value; }

  POSITION AddHead(T value) { return InsertBefore(GetHeadPosition(), value); }
  POSITION AddTail(T value) { return InsertAfter(GetTailPosition(), value); }

  POSITION InsertBefore(POSITION pos, T value) {
    Node* at = reinterpret_cast<Node*>(pos);  // none: before the head
    return reinterpret_cast<POSITION>(NewNode(at ? at->prev : nullptr, at ? at : m_head, value));
  }
  POSITION InsertAfter(POSITION pos, T value) {
    Node* at = reinterpret_cast<Node*>(pos);  // none: after the tail
    return reinterpret_cast<POSITION>(NewNode(at ? at : m_tail, at ? at->next : nullptr, value));
  }

  T RemoveHead() {
    T value = m_head->data;
    RemoveAt(GetHeadPosition());
    return value;
  }
  T RemoveTail() {
    T value = m_tail->data;
    RemoveAt(GetTailPosition());
    return value;
  }
  // Relinks the neighbours, or the head or tail where there is none, and puts the node on the free
  // list. Its next link is overwritten, so a loop must fetch the next position first.
  void RemoveAt(POSITION pos) {
    Node* n = reinterpret_cast<Node*>(pos);
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    n->next = m_free;
    m_free = n;
    --m_count;
  }
  void RemoveAll() {
    while (m_blocks) {
      Block* next = m_blocks->next;
      free(m_blocks);
      m_blocks = next;
    }
    m_head = m_tail = m_free = nullptr;
    m_count = 0;
  }

  // The search begins behind startAfter, so passing the last hit finds the next equal value.
  POSITION Find(T value, POSITION startAfter = nullptr) const {
    Node* n = startAfter ? reinterpret_cast<Node*>(startAfter)->next : m_head;
    for (; n; n = n->next)
      if (n->data == value) return reinterpret_cast<POSITION>(n);
    return nullptr;
  }
  POSITION FindIndex(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* n = m_head;
    while (index--) n = n->next;
    return reinterpret_cast<POSITION>(n);
  }

 private:
  // Expects prev and next to be adjacent; a null one makes the new node the head or the tail, and
  // both in an empty list.
  Node* NewNode(Node* prev, Node* next, T value) {
    if (!m_free) {
      Block* b = static_cast<Block*>(malloc(sizeof(Block) + m_blockSize * sizeof(Node)));
      b->next = m_blocks;
      m_blocks = b;
      // The nodes start right behind the block's header.
      Node* nodes = reinterpret_cast<Node*>(b + 1);
      // Pushing from the back hands nodes out in address order: with 10 nodes, nodes[9] goes in
      // first and nodes[0] is taken first.
      for (int i = m_blockSize - 1; i >= 0; --i) {
        nodes[i].next = m_free;
        m_free = &nodes[i];
      }
    }
    Node* n = m_free;
    m_free = n->next;
    n->prev = prev;
    n->next = next;
    n->data = value;
    (prev ? prev->next : m_head) = n;
    (next ? next->prev : m_tail) = n;
    ++m_count;
    return n;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  Node* m_free = nullptr;
  Block* m_blocks = nullptr;
  int m_count = 0;
  int m_blockSize;
};
