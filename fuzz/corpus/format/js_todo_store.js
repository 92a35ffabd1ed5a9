"use strict";

const STATUS = Object.freeze({ OPEN: "open", DONE: "done" });

class TodoStore {
    constructor() {
        this.items = [];
        this.listeners = new Set();
    }

    add(title) {
        if (!title || !title.trim()) {
            throw new TypeError("judul kosong");
        }
        const item = { id: this.items.length + 1, title: title.trim(), status: STATUS.OPEN };
        this.items.push(item);
        this.emit();
        return item;
    }

    toggle(id) {
        const item = this.items.find((i) => i.id === id);
        if (item) {
            item.status = item.status === STATUS.OPEN ? STATUS.DONE : STATUS.OPEN;
            this.emit();
        }
    }

    subscribe(fn) {
        this.listeners.add(fn);
        return () => this.listeners.delete(fn);
    }

    emit() {
        for (const fn of this.listeners) fn(this.items);
    }
}

const store = new TodoStore();
const unsubscribe = store.subscribe((items) => {
    console.log(items.map((i) => `${i.id}:${i.title}[${i.status}]`).join(" "));
});
store.add("belajar loop");
store.add("  kerjakan kuis  ");
store.toggle(1);
unsubscribe();
store.add("tidak tercetak");
