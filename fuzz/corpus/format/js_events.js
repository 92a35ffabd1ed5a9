const EventEmitter = require("events");

class Timer extends EventEmitter {
	constructor(ticks) {
		super();
		this.ticks = ticks;
	}
	start() {
		let n = 0;
		const loop = () => {
			n++;
			this.emit("tick", n);
			if (n < this.ticks) {
				setImmediate(loop);
			} else {
				this.emit("done", n);
			}
		};
		setImmediate(loop);
	}
}

const t = new Timer(3);
t.on("tick", (n) => console.log(`tick ${n}`));
t.once("done", (n) => console.log("done after", n));
t.start();
