#pragma once

#include "ZQAlloc.h"

#include <new>

// The history of one job kind, with undo and redo. The current node splits the history into applied
// jobs (first ... current) and undone ones (after current); null current means none is in effect.
template <typename T> class CZQDoublyList {
public:
    struct Node {
        Node* next; // towards newer
        Node* prev; // towards older
        T job;
    };

    CZQDoublyList() = default;
    CZQDoublyList(const CZQDoublyList&) = delete;
    CZQDoublyList& operator=(const CZQDoublyList&) = delete;
    ~CZQDoublyList() { RemoveAll(); }

    // Appends a copy as the newest node; the current node does not move. Code 2 when out of memory.
    Node* push(const T& job) {
        void* block = ZQAlloc(sizeof(Node));
        Node* node = new (block) Node{nullptr, last, T()};
        node->job = job;
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
        ++size;
        return node;
    }

    // Removes the newest node.
    void pop() {
        Node* node = last;
        if (!node)
            return;
        last = node->prev;
        if (last)
            last->next = nullptr;
        else
            first = nullptr;
        if (current == node)
            current = last;
        if (iterator == node)
            iterator = nullptr;
        Destroy(node);
        --size;
    }

    void RemoveAll() {
        while (last) {
            Node* node = last;
            last = node->prev;
            Destroy(node);
        }
        first = nullptr;
        current = nullptr;
        iterator = nullptr;
        size = 0;
    }

    // Drops the undone jobs.
    void deleteDisableJob() {
        if (!current) {
            RemoveAll();
            return;
        }
        while (last && last != current)
            pop();
    }

    void setCurrentStart() { current = last; }
    void setCurrentNULL() { current = nullptr; }

    // Undo: the current position moves to the older neighbour (none past the first node).
    void backCurrent() {
        if (current)
            current = current->prev;
    }
    // Redo: to the newer neighbour, or to the first node when none is current.
    bool forwardCurrent() {
        Node* candidate = current ? current->next : first;
        if (!candidate)
            return false;
        current = candidate;
        return true;
    }
    bool canForwardCurrent() const { return (current ? current->next : first) != nullptr; }

    T* getCurrent() { return current ? &current->job : nullptr; }
    T* getBack() { return first ? &first->job : nullptr; }
    T* getLast() { return last ? &last->job : nullptr; }
    int getSize() const { return size; }

    // The iterator walks from newer to older.
    void setIteratorCurrent() { iterator = current; }
    void setIteratorStart() { iterator = last; }
    void nextIterator() {
        if (iterator)
            iterator = iterator->prev;
    }
    T* getIteratorJob() { return iterator ? &iterator->job : nullptr; }

private:
    static void Destroy(Node* node) {
        try {
            node->~Node();
            ZQFree(node);
        } catch (...) {
        }
    }

    Node* last = nullptr;
    Node* first = nullptr;
    int size = 0;
    Node* current = nullptr;
    Node* iterator = nullptr;
};
