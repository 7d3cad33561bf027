// ./run --web: serves the built site on 127.0.0.1 and prints its address.
import { serve } from './serve.mjs';

const folder = process.argv[2];
const port = Number(process.env.CB_WEB_PORT || 8720);
const server = await serve(folder, { first: port, last: process.env.CB_WEB_PORT ? port : port + 9 });
console.log(`Colouring Book is served at ${server.url}/  (options as URL parameters, e.g. ${server.url}/?scene=Play&page=10)`);
console.log('Press Ctrl+C to stop.');
