#include "plans/scripts/ReescritaFiltro.h"

#include <string>
#include <string_view>
#include <vector>

namespace escrita {

namespace ReescritaFiltro_ {

constexpr std::string_view cFiltItens = "/*FiltItens*/";
constexpr std::string_view cCSTItem = "itens.bdcodcsticms";
constexpr std::string_view cCSTProduto = "pro.bdcodcsticms";
constexpr size_t cNada = std::string::npos;

// The text with its literal boundaries, searched on program text only.
struct TBusca {
  explicit TBusca(const TTextoSQL& prTexto) : T(prTexto.Texto()), Lim(prTexto.LimitesEmLiteral()) {}
  const std::string& T;
  std::vector<bool> Lim;

  // An occurrence starting and ending outside literals (a piece without quotes lies wholly outside).
  bool Fora(size_t p, size_t n) const { return !Lim[p] && !Lim[p + n]; }
  // The first occurrence of prPadrao at prDe or after, outside literals.
  size_t Acha(std::string_view prPadrao, size_t prDe = 0) const {
    for (size_t p = T.find(prPadrao, prDe); p != cNada; p = T.find(prPadrao, p + 1))
      if (Fora(p, prPadrao.size())) return p;
    return cNada;
  }
  // The last occurrence of character c before prAntes, outside literals.
  size_t AchaAntes(char c, size_t prAntes) const {
    for (size_t p = prAntes; p-- > 0;)
      if (T[p] == c && Fora(p, 1)) return p;
    return cNada;
  }
};

std::string MaiusculasASCII(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Every occurrence of prDe outside literals replaced by prPara; with prSemCaixa letters match in
// either case.
TTextoSQL Substitui(const TTextoSQL& prTexto, std::string_view prDe, const TTextoSQL& prPara,
                    bool prSemCaixa = false) {
  if (prDe.empty()) return prTexto;
  const TBusca b(prTexto);
  const std::string wMaiusculas = prSemCaixa ? MaiusculasASCII(b.T) : std::string();
  const std::string wDe = prSemCaixa ? MaiusculasASCII(std::string(prDe)) : std::string(prDe);
  // The next occurrence at prInicio or after, outside literals.
  auto wAcha = [&](size_t prInicio) {
    if (!prSemCaixa) return b.Acha(wDe, prInicio);
    for (size_t p = wMaiusculas.find(wDe, prInicio); p != cNada; p = wMaiusculas.find(wDe, p + 1))
      if (b.Fora(p, wDe.size())) return p;
    return cNada;
  };
  TTextoSQL w;
  size_t i = 0;
  for (size_t p = wAcha(0); p != cNada; p = wAcha(i)) {
    w << prTexto.Parte(i, p - i) << prPara;
    i = p + prDe.size();
  }
  return w << prTexto.Parte(i);
}

}  // namespace ReescritaFiltro_

using namespace ReescritaFiltro_;

TTextoSQL TrocaForaDeLiterais(const TTextoSQL& prTexto, TTextoSQL::TTrecho prDe, TTextoSQL::TTrecho prPara) {
  return Substitui(prTexto, prDe.Texto(), TTextoSQL(prPara));
}

TTextoSQL TrocaForaDeLiterais(const TTextoSQL& prTexto, std::string_view prDe, const TTextoSQL& prPara) {
  return Substitui(prTexto, prDe, prPara);
}

TTextoSQL TrocaForaDeLiteraisSemCaixa(const TTextoSQL& prTexto, std::string_view prDe, const TTextoSQL& prPara) {
  return Substitui(prTexto, prDe, prPara, true);
}

TTextoSQL WhereComoAnd(const TTextoSQL& prTexto) { return TrocaForaDeLiterais(prTexto, "where", "and"); }

TTextoSQL WhereSobreLan(const TTextoSQL& prTexto) {
  return TrocaForaDeLiterais(WhereComoAnd(prTexto), "lanfil.", "lan.");
}

TTextoSQL ParteCabecalhoFiltItens(const TTextoSQL& prTexto) {
  const TBusca b(prTexto);
  const size_t wPrimeiro = b.Acha(cFiltItens);
  if (wPrimeiro == cNada) return TTextoSQL();
  const size_t wSegundo = b.Acha(cFiltItens, wPrimeiro + cFiltItens.size());
  const size_t wFim = (wSegundo == cNada ? wPrimeiro : wSegundo) + cFiltItens.size();
  TTextoSQL w = prTexto.Parte(0, wPrimeiro);
  return w << prTexto.Parte(wFim);
}

TTextoSQL fRemoveCODNAT(const TTextoSQL& prTexto) {
  const TBusca b(prTexto);
  const std::string wMaiusculas = MaiusculasASCII(b.T);
  size_t wPalavra = cNada;
  for (size_t p = wMaiusculas.find("BDCODNAT"); p != cNada; p = wMaiusculas.find("BDCODNAT", p + 1))
    if (b.Fora(p, 8)) {
      wPalavra = p;
      break;
    }
  if (wPalavra == cNada) return prTexto;
  const size_t wAbre = b.AchaAntes('(', wPalavra);
  const size_t wFecha = b.Acha(")", wPalavra);
  if (wAbre == cNada || wFecha == cNada) return prTexto;
  // Five characters before the parenthesis, never from inside a literal that ends there.
  size_t wInicio = wAbre >= 5 ? wAbre - 5 : 0;
  while (b.Lim[wInicio]) ++wInicio;
  TTextoSQL w = prTexto.Parte(0, wInicio);
  return w << prTexto.Parte(wFecha + 1);
}

TTextoSQL UneCSTICMSItemProduto(const TTextoSQL& prTexto) {
  const TBusca b(prTexto);
  const size_t wItem = b.Acha(cCSTItem), wProduto = b.Acha(cCSTProduto);
  if (wItem == cNada || wProduto == cNada) return prTexto;
  // From the "(" in front of the marker up to the next "(" (the condition and its connector).
  auto wTrecho = [&](size_t prMarcador, size_t prTamanho) {
    size_t wInicio = prMarcador > 0 ? prMarcador - 1 : 0;
    if (b.Lim[wInicio]) wInicio = prMarcador;
    const size_t wProximo = b.Acha("(", prMarcador + prTamanho);
    return prTexto.Parte(wInicio, wProximo == cNada ? cNada : wProximo - wInicio);
  };
  const TTextoSQL wTrechoItem = wTrecho(wItem, cCSTItem.size());
  const TTextoSQL wTrechoProduto = wTrecho(wProduto, cCSTProduto.size());
  TTextoSQL w = Substitui(Substitui(prTexto, wTrechoItem.Texto(), TTextoSQL()), wTrechoProduto.Texto(), TTextoSQL());

  std::string wFinal = w.Texto();
  while (!wFinal.empty() && static_cast<unsigned char>(wFinal.back()) <= ' ') wFinal.pop_back();
  if (wFinal.size() < 3 || MaiusculasASCII(wFinal.substr(wFinal.size() - 3)) != "AND") w << " and ";
  // Each condition alone, in its parentheses.
  auto wCondicao = [](const TTextoSQL& prTrecho) {
    const size_t wFecha = TBusca(prTrecho).Acha(")");
    return wFecha == cNada ? prTrecho : prTrecho.Parte(0, wFecha + 1);
  };
  w << " (((pro.bdchave is null) and " << wCondicao(wTrechoItem) << ") or ((pro.bdchave is not null) and "
    << wCondicao(wTrechoProduto) << ")) ";
  return w;
}

}  // namespace escrita
