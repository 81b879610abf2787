#include "assessment/subassessment/uFuncoesFormulaApuracao.h"

#include <string>
#include <vector>

#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uFuncoesFormulaApuracao_ {

// "dd/mm/yyyy" of the context as a date.
TDateTime Data(const std::string& prTexto, const std::string& prFuncao) {
  TDateTime w;
  if (prTexto.size() != 10 ||
      !TryEncodeDate(StrToIntDef(prTexto.substr(6, 4), 0), StrToIntDef(prTexto.substr(3, 2), 0),
                     StrToIntDef(prTexto.substr(0, 2), 0), w))
    throw Exception("Fórmula inválida: " + prFuncao + " sem o período da apuração.");
  return w;
}

int Referencia(const TContextoFormula& c, const std::string& prFuncao) {
  const int w = StrToIntDef(c.Referencia, 0);
  if (w < 190001) throw Exception("Fórmula inválida: " + prFuncao + " sem a referência da apuração.");
  return w;
}

int ReferenciaAnterior(int prRef) { return prRef % 100 == 1 ? (prRef / 100 - 1) * 100 + 12 : prRef - 1; }

int Inteiro(const std::vector<Variant>& a, size_t i, const std::string& prFuncao, size_t prQtd) {
  if (a.size() != prQtd || a[i].IsNull())
    throw Exception("Fórmula inválida: " + prFuncao + " recebe " + std::to_string(prQtd) + " número(s).");
  return static_cast<int>(a[i].AsInt64Def());
}

void SemArgumentos(const std::vector<Variant>& a, const std::string& prFuncao) {
  if (!a.empty()) throw Exception("Fórmula inválida: " + prFuncao + " não recebe argumentos.");
}

Variant Soma(const TTextoSQL& w) {
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return Variant(v.IsNull() ? 0.0 : v.AsFloat());
}

int UF(const TContextoFormula& c, const std::string& prFuncao) {
  const int w = c.Parser ? c.Parser->GetCodUF() : 0;
  if (w <= 0) throw Exception("Fórmula inválida: " + prFuncao + " fora da apuração por UF.");
  return w;
}

// The state of an exit M: its city's, else its party's city's (an exit read from an EFD file carries
// the party of its C100, not a city).
TTextoSQL UFSaida() {
  return TTextoSQL("(select C.BDCODUF from TCIDADE C where C.BDCODCID = coalesce(M.BDCODCID, (select P.BDCODCID from "
                   "TTERCEIRO P where P.BDCODTER = M.BDCODTER)))");
}

// The column of the fiscal items of the period's entries or exits (not cancelled); prUF > 0: only
// exits whose city is of that state.
TFuncaoFormula Itens(bool prEntrada, const char* prColuna, const char* prNome, bool prPorUF) {
  return [=](const std::vector<Variant>& a, const TContextoFormula& c) {
    SemArgumentos(a, prNome);
    const TDateTime wIni = Data(c.DataIni, prNome), wFim = Data(c.DataFim, prNome);
    TTextoSQL w("select sum(I.");
    w.Identificador(prColuna) << ") from ";
    if (prEntrada)
      w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "where M.BDDATAENTRADAENT between ";
    else
      w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "where M.BDDATAEMISSAO between ";
    w.Data(wIni);
    w << " and ";
    w.Data(wFim);
    w << " and M.BDCODEMP = " << c.Empresa << " and M.BDDATACANC is null";
    if (prPorUF) w << " and " << UFSaida() << " = " << UF(c, prNome);
    return Soma(w);
  };
}

// A column of the period's exits to the state being evaluated: the header's value, else that of the
// document's C100 complement (an EFD file keeps the DIFAL/FCP of its C101 there).
TFuncaoFormula SaidasUF(const char* prColuna, const char* prNome) {
  return [=](const std::vector<Variant>& a, const TContextoFormula& c) {
    SemArgumentos(a, prNome);
    const TDateTime wIni = Data(c.DataIni, prNome), wFim = Data(c.DataFim, prNome);
    TTextoSQL w("select sum(coalesce(nullif(M.");
    w.Identificador(prColuna) << ", 0), (select first 1 T.";
    w.Identificador(prColuna) << " from OKA_EMP_TC100SAI T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = M.BDCHAVE), 0)) "
                                 "from OKA_EMP_TMOVSAI M where M.BDDATAEMISSAO between ";
    w.Data(wIni);
    w << " and ";
    w.Data(wFim);
    w << " and M.BDCODEMP = " << c.Empresa << " and M.BDDATACANC is null and " << UFSaida() << " = " << UF(c, prNome);
    return Soma(w);
  };
}

// The sender's share of the DIFAL (vICMSUFRemet) of the period's exits to other states, on the row of
// the company's own state (the share is that state's revenue) in 2016 to 2018; 0 on the other
// states' rows and in the other years. The
// header's value, else the C101's of the document's C100 complement.
Variant DifalRemetenteUF(const std::vector<Variant>& a, const TContextoFormula& c) {
  SemArgumentos(a, "DIFALREMETENTEUF");
  const TDateTime wIni = Data(c.DataIni, "DIFALREMETENTEUF"), wFim = Data(c.DataFim, "DIFALREMETENTEUF");
  const int wUF = UF(c, "DIFALREMETENTEUF");
  // The law gave the sender's state a share from 2016 to 2018 only.
  const int wRef = Referencia(c, "DIFALREMETENTEUF");
  if (wRef < 201601 || wRef > 201812) return Variant(0.0);
  TTextoSQL e("select coalesce(E.BDCODUF, C.BDCODUF) from TEMPRESAS E left join TCIDADE C on C.BDCODCID = E.BDCODCID "
              "where E.BDCODEMP = ");
  e << c.Empresa;
  const Variant v = TConexaoBanco::Atual().ValorSQL(e.Texto());
  if (v.IsNull() || v.AsInt64Def() != wUF) return Variant(0.0);
  TTextoSQL w("select sum(coalesce(nullif(M.BDVLRICMS_UF_REM, 0), (select first 1 T.BDVLRICMS_UF_REM from "
              "OKA_EMP_TC100SAI T where T.BDCODEMP = M.BDCODEMP and T.BDCHAVE = M.BDCHAVE), 0)) from OKA_EMP_TMOVSAI M "
              "where M.BDDATAEMISSAO between ");
  w.Data(wIni);
  w << " and ";
  w.Data(wFim);
  w << " and M.BDCODEMP = " << c.Empresa << " and M.BDDATACANC is null and coalesce(" << UFSaida() << ", 0) <> " << wUF;
  return Soma(w);
}

Variant AjustesE111(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int n = Inteiro(a, 0, "AJUSTESE111", 1);
  TTextoSQL w("select sum(A.BDVLRAJU) from OKA_EMP_TAJUICMSE111 A join OKA_BASE_TTABAJUICMS T "
              "on T.BDCODAJUICMS = A.BDCODAJUICMS where A.BDCODEMP = ");
  w << c.Empresa << " and A.BDREFERENCIA = " << Referencia(c, "AJUSTESE111") << " and substring(T.BDCODAJUPAD from 4 for 1) = ";
  w.Literal(std::to_string(n));
  return Soma(w);
}

Variant AjustesE220(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int n = Inteiro(a, 0, "AJUSTESE220", 1);
  TTextoSQL w("select sum(A.BDVLRAJU) from OKA_EMP_TAJUICMSSTE220 A join OKA_BASE_TTABAJUICMSST T "
              "on T.BDCODAJUICMSST = A.BDCODAJUICMS where A.BDCODEMP = ");
  w << c.Empresa << " and A.BDREFERENCIA = " << Referencia(c, "AJUSTESE220") << " and A.BDCODUF = " << UF(c, "AJUSTESE220")
    << " and substring(T.BDCODAJUST from 4 for 1) = ";
  w.Literal(std::to_string(n));
  return Soma(w);
}

Variant AjustesE530(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int n = Inteiro(a, 0, "AJUSTESE530", 1);
  TTextoSQL w("select sum(J.BDVALOR) from OKA_EMP_TAJUSTEIPIE530 J join OKA_BASE_TTABCODAJUAPUIPI C "
              "on C.BDCODAJU = J.BDCODAJU where J.BDCODEMP = ");
  w << c.Empresa << " and J.BDREFERENCIA = " << Referencia(c, "AJUSTESE530") << " and C.BDDEBCRED = " << n;
  return Soma(w);
}

// The monthly period code of the worksheets (period kind taMensal + 1).
constexpr int cPeriodoMensal = 7;

Variant Anterior(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int q = Inteiro(a, 0, "ANTERIOR", 2), f = Inteiro(a, 1, "ANTERIOR", 2);
  TTextoSQL w("select sum(BDVALOR) from OKA_EMP_TICMSSPEDGERREG where BDCODEMP = ");
  w << c.Empresa << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
    << ReferenciaAnterior(Referencia(c, "ANTERIOR")) << " and BDCODQICMSSPED = " << q << " and BDNUMCAMPO = " << f;
  return Soma(w);
}

Variant AnteriorUF(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int q = Inteiro(a, 0, "ANTERIORUF", 2), f = Inteiro(a, 1, "ANTERIORUF", 2);
  TTextoSQL w("select sum(BDVALOR) from OKA_EMP_TICMSSPEDSTUF where BDCODEMP = ");
  w << c.Empresa << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
    << ReferenciaAnterior(Referencia(c, "ANTERIORUF")) << " and BDCODQICMSSPED = " << q << " and BDNUMCAMPO = " << f
    << " and BDCODUF = " << UF(c, "ANTERIORUF");
  return Soma(w);
}

Variant IPIAnterior(const std::vector<Variant>& a, const TContextoFormula& c) {
  const int f = Inteiro(a, 0, "IPIANTERIOR", 1);
  TTextoSQL w("select sum(BDVALOR) from OKA_EMP_TIPIGERREG where BDCODEMP = ");
  w << c.Empresa << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
    << ReferenciaAnterior(Referencia(c, "IPIANTERIOR")) << " and BDNUMCAMPO = " << f;
  return Soma(w);
}

TFuncaoFormula Extremo(bool prMaior) {
  return [prMaior](const std::vector<Variant>& a, const TContextoFormula&) {
    const char* wNome = prMaior ? "MAIOR" : "MENOR";
    if (a.size() != 2) throw Exception(std::string("Fórmula inválida: ") + wNome + " recebe dois valores.");
    const double x = a[0].IsNull() ? 0.0 : a[0].AsFloat(), y = a[1].IsNull() ? 0.0 : a[1].AsFloat();
    return Variant(prMaior ? (x > y ? x : y) : (x < y ? x : y));
  };
}

bool Registra() {
  TRegistroFuncoesFormula::Registra("ICMSSAIDAS", Itens(false, "BDVLRICMS", "ICMSSAIDAS", false));
  TRegistroFuncoesFormula::Registra("ICMSENTRADAS", Itens(true, "BDVLRICMS", "ICMSENTRADAS", false));
  TRegistroFuncoesFormula::Registra("IPISAIDAS", Itens(false, "BDVLRIPI", "IPISAIDAS", false));
  TRegistroFuncoesFormula::Registra("IPIENTRADAS", Itens(true, "BDVLRIPI", "IPIENTRADAS", false));
  TRegistroFuncoesFormula::Registra("STSAIDASUF", Itens(false, "BDVLRST", "STSAIDASUF", true));
  TRegistroFuncoesFormula::Registra("DIFALSAIDASUF", SaidasUF("BDVLRICMS_UF_DEST", "DIFALSAIDASUF"));
  TRegistroFuncoesFormula::Registra("FCPSAIDASUF", SaidasUF("BDVLR_FCP_UF_DEST", "FCPSAIDASUF"));
  TRegistroFuncoesFormula::Registra("DIFALREMETENTEUF", DifalRemetenteUF);
  TRegistroFuncoesFormula::Registra("AJUSTESE111", AjustesE111);
  TRegistroFuncoesFormula::Registra("AJUSTESE220", AjustesE220);
  TRegistroFuncoesFormula::Registra("AJUSTESE530", AjustesE530);
  TRegistroFuncoesFormula::Registra("ANTERIOR", Anterior);
  TRegistroFuncoesFormula::Registra("ANTERIORUF", AnteriorUF);
  TRegistroFuncoesFormula::Registra("IPIANTERIOR", IPIAnterior);
  TRegistroFuncoesFormula::Registra("MAIOR", Extremo(true));
  TRegistroFuncoesFormula::Registra("MENOR", Extremo(false));
  return true;
}

}  // namespace uFuncoesFormulaApuracao_

void RegistraFuncoesFormulaApuracao() {
  static const bool wRegistradas = uFuncoesFormulaApuracao_::Registra();
  (void)wRegistradas;
}

}  // namespace escrita
