/*
 * Turns the portal's HTML into flat text lines and answers lookups on them. LePaginaCTe parses the
 * page with libxml, finds the tabs by id and hands them to TLeitorTabelas, which collects headings
 * and cells table by table and appends lines to one shared list. The order of those lines matters,
 * because the lookups of TListaPaginaCTe stop at the first match. Pagina and DaPagina carry the
 * list into page fields and back. ConfiguraClienteCTe hooks the clean-up and the reader into a
 * portal client.
 */
#include "import/cte/uImportacaoCTeWebPagina.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <functional>
#include <memory>

#include "import/cte/uHTTPPortaisNFe.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoCTeWebPagina_ {

using TNoHTML = xmlNode*;

std::string MaiusculasHTML(const std::string& s) { return AnsiUpperCase(s); }

std::string TagHTML(TNoHTML n) {
  return n && n->type == XML_ELEMENT_NODE && n->name ? MaiusculasHTML(reinterpret_cast<const char*>(n->name)) : std::string();
}

// A missing attribute and an empty one both come back as an empty string. xmlGetProp hands over a
// copy, hence the xmlFree once the text is in r.
std::string AtributoHTML(TNoHTML n, const char* prNome) {
  if (!n || n->type != XML_ELEMENT_NODE) return {};
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(prNome));
  if (!v) return {};
  std::string r(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return r;
}

// The text of a node as a reader sees it: blanks and line breaks in runs made one blank, trimmed.
std::string TextoHTML(TNoHTML n) {
  if (!n) return {};
  xmlChar* c = xmlNodeGetContent(n);
  if (!c) return {};
  std::string r;
  bool wBranco = false;
  for (const char* p = reinterpret_cast<const char*>(c); *p; ++p) {
    // The cast keeps the bytes of accented UTF-8 letters above 32; as signed chars they would be
    // negative and pass for blanks.
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch <= 32) {
      wBranco = true;
      continue;
    }
    if (wBranco && !r.empty()) r += ' ';
    wBranco = false;
    r += *p;
  }
  xmlFree(c);
  return r;
}

std::vector<TNoHTML> FilhosHTML(TNoHTML n) {
  std::vector<TNoHTML> r;
  if (!n) return r;
  for (TNoHTML c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r.push_back(c);
  return r;
}

// Searches n, what lies below it and then its following siblings, so the first match in document
// order wins when an id is repeated. Letter case counts here.
TNoHTML PorIdHTML(TNoHTML n, const std::string& prId) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (AtributoHTML(n, "id") == prId) return n;
    if (TNoHTML f = PorIdHTML(n->children, prId)) return f;
  }
  return nullptr;
}

void PorTagHTML(TNoHTML n, const std::string& prTag, std::vector<TNoHTML>& prLista) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (TagHTML(n) == prTag) prLista.push_back(n);
    PorTagHTML(n->children, prTag, prLista);
  }
}

bool ContemHTML(const std::string& prTexto, const char* prTrecho) { return prTexto.find(prTrecho) != std::string::npos; }

// How a tab reader writes its tables and which header texts switch its lists on.
enum class TLeitorAbaCTe { Simples, Remetente, Rodoviario, Carga, Informacoes, Totais, Generico, Eventos };

// Reads one tab. H gathers the headings and V the values of the current table; Escreve pairs them
// by position, then both are emptied for the next table. FLista outlives a table, since the header
// element that sets it stands before the tables it governs.
class TLeitorTabelas {
public:
  TLeitorTabelas(std::vector<std::string>& prLinhas, std::string prPrefixo, TLeitorAbaCTe prLeitor)
      : L(prLinhas), P(std::move(prPrefixo)), FLeitor(prLeitor) {}

  // Walks the tables that are direct children of the tab; true when one had a body.
  bool Le(TNoHTML prAba) {
    bool wCorpo = false;
    for (TNoHTML c : FilhosHTML(prAba)) {
      if (FLeitor == TLeitorAbaCTe::Carga) {
        const std::string id = MaiusculasHTML(AtributoHTML(c, "id"));
        if (id == "TBNFE" || id == "TBNF") c = CaminhoNotas(c);
        if (!c) continue;
      }
      const bool wTabela = MaiusculasHTML(AtributoHTML(c, "class")) == "TABLE" || TagHTML(c) == "TABLE";
      if (!wTabela) {
        if (TemSecoes() && MaiusculasHTML(AtributoHTML(c, "class")) == "HEADER") DefineLista(MaiusculasHTML(TextoHTML(c)));
        continue;
      }
      TNoHTML wCorpoTab = nullptr;
      for (TNoHTML f : FilhosHTML(c))
        if (TagHTML(f) == "TBODY") {
          wCorpoTab = f;
          break;
        }
      // A page read as sent (not from a browser's tree) may have rows right under the table.
      if (!wCorpoTab) wCorpoTab = c;
      bool wLinhas = false;
      for (TNoHTML r : FilhosHTML(wCorpoTab)) {
        if (TagHTML(r) != "TR") continue;
        wLinhas = true;
        for (TNoHTML cel : FilhosHTML(r)) Celula(cel);
      }
      // A table without rows writes no line and does not count as a body, which lets the search
      // for receipt events go on to the next section.
      if (!wLinhas) continue;
      wCorpo = true;
      Escreve();
      H.clear();
      V.clear();
    }
    return wCorpo;
  }

private:
  std::vector<std::string>& L;
  std::string P;
  TLeitorAbaCTe FLeitor;
  bool FLista = false;
  std::vector<std::string> H, V;

  bool TemSecoes() const {
    return FLeitor == TLeitorAbaCTe::Generico || FLeitor == TLeitorAbaCTe::Remetente || FLeitor == TLeitorAbaCTe::Rodoviario ||
           FLeitor == TLeitorAbaCTe::Totais || FLeitor == TLeitorAbaCTe::Carga;
  }

  void DefineLista(const std::string& t) {
    switch (FLeitor) {
      case TLeitorAbaCTe::Remetente: FLista = ContemHTML(t, "NOTAS FISCAIS"); break;
      case TLeitorAbaCTe::Rodoviario: FLista = ContemHTML(t, "VEÍCULOS") || ContemHTML(t, "MOTORISTAS"); break;
      case TLeitorAbaCTe::Carga:
        FLista = ContemHTML(t, "QUANTIDADES") || ContemHTML(t, "NOTAS FISCAIS") || ContemHTML(t, "CONTAINERS") ||
                 ContemHTML(t, "VEÍCULOS NOVOS") || ContemHTML(t, "DE OUTROS DOCUMENTOS") || ContemHTML(t, "SEGURO DA CARGA");
        break;
      case TLeitorAbaCTe::Totais: FLista = ContemHTML(t, "COMPONENTES"); break;
      case TLeitorAbaCTe::Generico: FLista = ContemHTML(t, "SITUAÇÃO ATUAL"); break;
      default: break;
    }
  }

  // The element of the notes' table inside its frame: child nodes 0, 1, 0, 1, 2, 1 in turn.
  static TNoHTML CaminhoNotas(TNoHTML n) {
    // The steps count all nodes, blank text included, so different white space in the page's
    // markup can shift the path. A 0 takes the first child, a 1 the node after it; running out of
    // nodes ends in null.
    for (int k : {0, 1, 0, 1, 2, 1}) {
      TNoHTML c = n ? n->children : nullptr;
      for (int i = 0; c && i < k; ++i) c = c->next;
      n = c;
    }
    return n && n->type == XML_ELEMENT_NODE ? n : nullptr;
  }

  // Sorts a cell into H or V. Empty headings are mostly dropped but empty values are kept, because
  // a value finds its label by position and a dropped one would shift those that follow.
  void Celula(TNoHTML c) {
    const std::string t = TagHTML(c);
    if (FLeitor == TLeitorAbaCTe::Generico) {
      if (t == "TR") {
        for (TNoHTML f : FilhosHTML(c))
          if (TagHTML(f) == "TH" || TagHTML(f) == "TD") H.push_back(TextoHTML(f));
        return;
      }
      if (t == "TH") {
        if (const std::string s = TextoHTML(c); !s.empty()) H.push_back(s);
        return;
      }
      if (t == "TD") {
        V.push_back(TextoHTML(c));
        return;
      }
      int wNos = 0;
      // An element that is neither heading nor data cell gives its whole text when it has at most
      // one child node, otherwise just the text of its first child.
      for (TNoHTML f = c->children; f; f = f->next) ++wNos;
      V.push_back(wNos < 2 ? TextoHTML(c) : TextoHTML(c->children));
      return;
    }
    if (t == "TH") {
      if (const std::string s = TextoHTML(c); !s.empty()) H.push_back(s);
      return;
    }
    V.push_back(TextoHTML(c));
  }

  void Linha(const std::string& prPrefixo, const std::string& prRotulo, const std::string& prValor) {
    L.push_back(prPrefixo + prRotulo + " = " + prValor);
  }
  std::string Rotulo(size_t i, int prLinha) const { return H[i] + "(" + std::to_string(prLinha) + ")"; }

  // Pairs value i with label i, without row numbers. Labels with no value write nothing; surplus
  // values are dropped unless prSemRotulo keeps them.
  void Simples(bool prSemRotulo) {
    for (size_t i = 0; i < V.size(); ++i) {
      if (i < H.size()) Linha(P, H[i], V[i]);
      else if (prSemRotulo) Linha(P, "?????", V[i]);
    }
  }

  // Values in rows of the labels; with prCancelamento a row holding "CANCELAMENTO" is marked from
  // that value on.
  void EmLista(bool prCancelamento) {
    if (H.empty()) return;
    // Starting at H.size() makes the first value open row 1. With labels Nome and Valor, four
    // values become Nome(1), Valor(1), Nome(2), Valor(2).
    size_t wPos = H.size();
    int wLinha = 0;
    bool wMarca = false;
    for (const std::string& v : V) {
      if (wPos >= H.size()) {
        ++wLinha;
        wPos = 0;
        wMarca = false;
      }
      if (prCancelamento && !wMarca && ContemHTML(MaiusculasHTML(v), "CANCELAMENTO")) wMarca = true;
      Linha(wMarca ? "[CANCELAMENTO] " : P, Rotulo(wPos, wLinha), v);
      ++wPos;
    }
  }

  void Componentes() {
    if (H.empty()) return;
    const size_t nH = H.size(), nV = V.size();
    size_t wPos = 0;
    int wLinha = 1;
    for (size_t i = 0; i < nV && i < nH; ++i) {
      // From here the label comes from the number of values left. With two labels and four values,
      // the remainders of 4, 3, 2 and 1 divided by 2 give labels 0, 1, 0, 1; the row rises after a
      // remainder of 1, so the rows are 1, 1, 2, 2.
      if ((nV - i) % nH == 0) {
        for (size_t j = i; j < nV; ++j) {
          Linha(P, Rotulo((nV - j) % nH, wLinha), V[j]);
          if ((nV - j) % nH == 1) ++wLinha;
        }
        return;
      }
      if (wPos >= nH) {
        ++wLinha;
        wPos = 0;
      }
      Linha(P, Rotulo(wPos, wLinha), V[i]);
      ++wPos;
    }
  }

  void Escreve() {
    switch (FLeitor) {
      case TLeitorAbaCTe::Simples: Simples(false); break;
      case TLeitorAbaCTe::Remetente: FLista ? EmLista(false) : Simples(true); break;
      case TLeitorAbaCTe::Rodoviario:
      case TLeitorAbaCTe::Carga: FLista ? EmLista(false) : Simples(false); break;
      case TLeitorAbaCTe::Informacoes: V.size() > H.size() ? EmLista(false) : Simples(false); break;
      case TLeitorAbaCTe::Totais: FLista ? Componentes() : Simples(false); break;
      case TLeitorAbaCTe::Eventos: EmLista(false); break;
      case TLeitorAbaCTe::Generico:
        if (H.empty()) break;
        // Several whole rows are tested first: three labels and six values give rows (1) and (2)
        // under the tab's prefix. A single row, three and three, falls through: it is numbered in
        // a list section and otherwise written with plain labels.
        if (V.size() % H.size() == 0 && V.size() > H.size()) {
          for (size_t j = 0; j < V.size(); ++j) Linha(P, Rotulo(j % H.size(), static_cast<int>(j / H.size()) + 1), V[j]);
        } else if (FLista) {
          EmLista(true);
        } else {
          Simples(false);
        }
        break;
    }
  }
};

// True means that the tab exists, even if no table in it produced a line; LePaginaCTe stops trying
// further ids on that.
bool LeAbaHTML(std::vector<std::string>& L, TNoHTML prAba, const std::string& prPrefixo, TLeitorAbaCTe prLeitor) {
  if (!prAba) return false;
  TLeitorTabelas(L, prPrefixo, prLeitor).Le(prAba);
  return true;
}

// Removes every match of prAbre ... prFecha (letter case aside); prFecha empty: up to the next ">".
std::string RemoveTrechosHTML(const std::string& prTexto, const std::string& prAbre, const std::string& prFecha,
                          bool prSoAbertura = false) {
  const std::string U = LowerCase(prTexto);
  const std::string a = LowerCase(prAbre), f = LowerCase(prFecha);
  std::string r;
  size_t i = 0;
  while (i < prTexto.size()) {
    const size_t p = U.find(a, i);
    if (p == std::string::npos) break;
    // "<fieldset" must end its name there ("<fieldsetx" is another tag).
    if (prSoAbertura && p + a.size() < U.size()) {
      const char n = U[p + a.size()];
      if (n != '>' && n != ' ' && n != '\t' && n != '\r' && n != '\n' && n != '/') {
        r.append(prTexto, i, p + a.size() - i);
        i = p + a.size();
        continue;
      }
    }
    const size_t e = U.find(f.empty() ? std::string(">") : f, p + a.size());
    // An opening without its closing text ends the search, and the rest is kept as it stands
    // instead of being cut off.
    if (e == std::string::npos) break;
    r.append(prTexto, i, p - i);
    i = e + (f.empty() ? 1 : f.size());
  }
  r.append(prTexto, i, std::string::npos);
  return r;
}

}  // namespace uImportacaoCTeWebPagina_

using namespace uImportacaoCTeWebPagina_;

// ---- the list --------------------------------------------------------------------------------------

std::string TListaPaginaCTe::GetAbaType_for_Nr(int prAba) { return "[" + std::to_string(prAba) + "] "; }

// Looks in the whole line, value included, and the first hit decides: if its value is empty, later
// lines are not tried. Passing the tab prefix with the label narrows the match.
std::string TListaPaginaCTe::GetCampoSL(const std::string& prCampo) const {
  const std::string c = MaiusculasHTML(prCampo);
  for (const std::string& l : Linhas) {
    if (MaiusculasHTML(l).find(c) == std::string::npos) continue;
    const std::string t = Trim(l);
    const size_t e = t.find('=');
    if (e == std::string::npos) return {};
    // Trimming turns "[2] CNPJ = " into ten characters with "=" at position 9, so e + 2 is 11,
    // past the end; without this test substr would throw.
    return e + 2 <= t.size() ? t.substr(e + 2) : std::string();
  }
  return {};
}

std::string TListaPaginaCTe::GetCampoRotulo(const std::string& prRotulo) const {
  const std::string c = MaiusculasHTML(Trim(prRotulo));
  for (const std::string& l : Linhas) {
    const std::string t = Trim(l);
    const size_t e = t.find('=');
    if (e == std::string::npos || MaiusculasHTML(Trim(t.substr(0, e))) != c) continue;
    return e + 2 <= t.size() ? t.substr(e + 2) : std::string();
  }
  return {};
}

std::string TListaPaginaCTe::GetConteudoLeiaute(const std::string& prAntigo, const std::string& prNovo,
                                                int prAba) const {
  const std::string p = GetAbaType_for_Nr(prAba);
  const std::string v = GetCampoSL(p + prAntigo);
  return v.empty() ? GetCampoSL(p + prNovo) : v;
}

std::string TListaPaginaCTe::GetIETER(int prAba) const { return GetCampoSL(GetAbaType_for_Nr(prAba) + "Inscrição Estadual"); }

std::string TListaPaginaCTe::GetCNPJ(TTipoCNPJ prTipo) const {
  switch (prTipo) {
    case tcEmit: return GetCampoSL("[2] CNPJ");
    case tcDest: {
      const std::string v = GetCampoSL("[5] CNPJ");
      return SoNumeros(v) == "00000000000000" ? std::string() : v;
    }
    case tcRemet: return GetCampoSL("[4] CNPJ");
    case tcExped: return GetCampoSL("[10] CNPJ");
    case tcTomad: {
      const std::string v = GetCampoSL("[3] CNPJ");
      // A taker's text without digits is still returned, trimmed; the CPF is looked up just when
      // the CNPJ is blank.
      if (!SoNumeros(v).empty()) return v;
      return !Trim(v).empty() ? Trim(v) : GetCampoSL("[3] CPF");
    }
    case tcReceb: return GetCampoSL("[11] CNPJ");
  }
  return {};
}

bool TListaPaginaCTe::TemNumero() const { return !Trim(GetCampoSL("[1] Número")).empty(); }

// Splits at the first "] " and the first " = " after it: in "[4] CNPJ = 12" they stand at 2 and 8,
// giving tab 4, a name of 8 - 2 - 2 = 4 characters and the value "12". Lines of another shape are
// skipped; an empty value is kept.
TPaginaNFe TListaPaginaCTe::Pagina() const {
  TPaginaNFe p;
  p.Situacao = TemNumero() ? TPaginaNFe::spLida : TPaginaNFe::spSemDados;
  for (const std::string& l : Linhas) {
    TCampoPaginaNFe c;
    const size_t f = l.find("] ");
    const size_t e = l.find(" = ", f == std::string::npos ? 0 : f);
    if (l.empty() || l[0] != '[' || f == std::string::npos || e == std::string::npos) continue;
    const std::string wAba = l.substr(1, f - 1);
    c.Aba = wAba == "CANCELAMENTO" ? cAbaCancelamentoCTe : StrToIntDef(wAba, 0);
    c.Nome = l.substr(f + 2, e - f - 2);
    c.Valor = l.substr(e + 3);
    p.Campos.push_back(std::move(c));
  }
  return p;
}

// Keeps the order of the fields, since the lookups depend on it. Situacao is not read; TemNumero
// works it out again from the lines.
TListaPaginaCTe TListaPaginaCTe::DaPagina(const TPaginaNFe& prPagina) {
  TListaPaginaCTe r;
  for (const TCampoPaginaNFe& c : prPagina.Campos)
    r.Linhas.push_back((c.Aba == cAbaCancelamentoCTe ? std::string("[CANCELAMENTO] ") : GetAbaType_for_Nr(c.Aba)) + c.Nome +
                       " = " + c.Valor);
  return r;
}

// ---- reading a page --------------------------------------------------------------------------------

std::string OnTrataHTMLDocumentCTe(const std::string& prHTML) {
  // Taking out the fieldset tags but not their content makes the tables inside them direct
  // children of the tab, which is where TLeitorTabelas::Le looks. Legends go together with their
  // text.
  std::string r = RemoveTrechosHTML(prHTML, "<fieldset", "", true);
  r = RemoveTrechosHTML(r, "</fieldset", "");
  r = RemoveTrechosHTML(r, "<legend", "</legend>");
  return StringReplace(r, "<div class=\"GeralXslt\">", "", {rfReplaceAll, rfIgnoreCase});
}

TListaPaginaCTe LePaginaCTe(const std::string& prHTML, const std::string& prChave, bool* prCTeOS) {
  TListaPaginaCTe r;
  if (prCTeOS) *prCTeOS = false;
  std::vector<std::string>& L = r.Linhas;
  // These two lines come first and are what remains for a page without the document; the resize(2)
  // below depends on their count.
  L.push_back("[0] Aba de totais = 7");
  L.push_back("[1] Chave de acesso = " + SoNumeros(prChave));
  // The nodes used from here on belong to this document, so it has to stay alive until the reading
  // is done.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> wDoc(
      htmlReadMemory(prHTML.data(), static_cast<int>(prHTML.size()), nullptr, "UTF-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
      xmlFreeDoc);
  if (!wDoc) return r;
  TNoHTML wRaiz = xmlDocGetRootElement(wDoc.get());
  auto Elemento = [wRaiz](const char* prId) { return PorIdHTML(wRaiz, prId); };
  if (TNoHTML c = Elemento("cte")) LeAbaHTML(L, c, "[1] ", TLeitorAbaCTe::Generico);
  else LeAbaHTML(L, Elemento("aba_nft_0"), "[1] ", TLeitorAbaCTe::Generico);
  if (!r.TemNumero()) {
    L.resize(2);
    return r;
  }
  if (TNoHTML os = Elemento("cteos")) {
    LeAbaHTML(L, os, "[1] ", TLeitorAbaCTe::Generico);
    if (prCTeOS) *prCTeOS = true;
  }
  struct TAba {
    const char* Nome;
    TLeitorAbaCTe Leitor;
    int AbaNomeada;
    std::vector<const char*> Numeradas;
    int AbaNumerada;
  };
  // A row holds the id of a named tab with its reader and tab number, then the ids of numbered
  // tabs tried in turn and their tab number; those go through the Generico reader. A receiver
  // without "aba_nft_5" is read from "aba_nft_3", the taker's tab. Number 10 serves two named
  // tabs, and the dispatcher's lines come first.
  const TAba wAbas[] = {
      {"emitente", TLeitorAbaCTe::Simples, 2, {"aba_nft_1"}, 2},
      {"expedidor", TLeitorAbaCTe::Simples, 10, {"aba_nft_2"}, 10},
      {"tomador", TLeitorAbaCTe::Simples, 3, {"aba_nft_3"}, 3},
      {"remetente", TLeitorAbaCTe::Remetente, 4, {"aba_nft_4"}, 4},
      {"destinatario", TLeitorAbaCTe::Simples, 5, {"aba_nft_5", "aba_nft_3"}, 5},
      {"totais", TLeitorAbaCTe::Totais, 7, {"aba_nft_7"}, 6},
      {"carga", TLeitorAbaCTe::Carga, 8, {"aba_nft_9"}, 7},
      {"rodoviario", TLeitorAbaCTe::Rodoviario, 9, {"aba_nft_11"}, 8},
      {"informacoes_adicionais", TLeitorAbaCTe::Informacoes, 10, {"aba_nft_17"}, 9},
      {"recebedor", TLeitorAbaCTe::Simples, 11, {"aba_nft_6"}, 11},
  };
  for (const TAba& a : wAbas) {
    if (TNoHTML n = Elemento(a.Nome)) {
      LeAbaHTML(L, n, TListaPaginaCTe::GetAbaType_for_Nr(a.AbaNomeada), a.Leitor);
      continue;
    }
    for (const char* id : a.Numeradas)
      if (LeAbaHTML(L, Elemento(id), TListaPaginaCTe::GetAbaType_for_Nr(a.AbaNumerada), TLeitorAbaCTe::Generico)) break;
  }
  // Receipt events: the first section with a table.
  std::vector<TNoHTML> wDivs;
  PorTagHTML(wRaiz, "DIV", wDivs);
  // More than one division may carry this id, and PorIdHTML would give just the first, hence the
  // walk over the whole list.
  for (TNoHTML d : wDivs)
    if (MaiusculasHTML(AtributoHTML(d, "id")) == "DADOSRECEBIMENTO" && TLeitorTabelas(L, "[1] ", TLeitorAbaCTe::Eventos).Le(d)) break;
  return r;
}

void ConfiguraClienteCTe(THTTPPortalChave& prCliente) {
  prCliente.FOnTrataHTMLDocument = OnTrataHTMLDocumentCTe;
  THTTPPortalChave* c = &prCliente;
  // The reader keeps a pointer to the client, so the client must stay at its address while the
  // reader is in use. The key is taken when a page is read, not now, so one set-up serves
  // successive keys.
  prCliente.FLeitorPagina = [c](const std::string& prDocumento) {
    return LePaginaCTe(prDocumento, c->FChaveAcesso).Pagina();
  };
}

}  // namespace escrita
