// The server settings mount the boost tab from here.
export { ServerBoostTab } from './boost/ServerBoostTab';
