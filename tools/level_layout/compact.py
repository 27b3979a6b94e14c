import json
def compact(v, ind=0, width=100, lead=0):
    # One line when it fits (counting what stands before it on the line), else one entry a line.
    s = json.dumps(v, ensure_ascii=False)
    if len(s) + ind + lead <= width or not isinstance(v, (dict, list)): return s
    pad = ' ' * (ind + 2)
    if isinstance(v, dict):
        items = []
        for k, x in v.items():
            key = json.dumps(k, ensure_ascii=False) + ': '
            items.append(pad + key + compact(x, ind + 2, width, len(key)))
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'
    return '[\n' + ',\n'.join(pad + compact(x, ind + 2, width) for x in v) + '\n' + ' ' * ind + ']'
