/*
 * Looks for an already booked copy of a document by building one SELECT and running it. The
 * statement takes the company's headers that match the document's identity in a derived table,
 * then left joins their items, so that entry and item can be compared together. The loaded
 * switches decide which fields join the comparison, and a switch that is off leaves its field out
 * and widens the match. The check opens the statement and hands back the entry and item of the
 * first row, with a flag set while the text was built.
 */
#include "entries/headers/uUtil_YKLancamentoRepetido.h"

#include <cctype>
#include <memory>
#include <vector>

#include "entries/headers/ConfLancRepetidos.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace utilyk_lancrepetido {

int64_t InteiroObrigatorio(const std::string& prTexto, const char* prNome) {
  int64_t w = 0;
  // Text that does not read as a number raises here, so callers can put the result in SQL
  // unquoted: " 00123 " becomes 123.
  if (!TryStrToInt64(Trim(prTexto), w))
    throw Exception(std::string(prNome) + " inválido para a verificação de lançamento repetido: " + QuotedStr(prTexto) + ".");
  return w;
}

// The time of day is dropped, giving a quoted literal such as '2024-03-05'.
std::string DataRepetidoSQL(TDateTime prData) { return QuotedStr(FormatDateTime("yyyy-mm-dd", prData)); }

// The access key stripped of every sign that is not a letter or digit, trimmed.
bool ChaveVazia(const std::string& prChave) {
  // Nothing is stripped: one letter or digit is enough to make the key count as filled. The cast
  // matters because isalnum is undefined for negative char values, which accented bytes can be.
  for (char c : prChave)
    if (std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool EhServico(int prMov) {
  return prMov == tmServicoEmitidos || prMov == tmServicoEmitidosEstaduais || prMov == tmServicoEmitidosInterestaduais ||
         prMov == tmServicoRecebidos || prMov == tmServicoRecebidosEstaduais ||
         prMov == tmServicoRecebidosInterestaduais;
}

}  // namespace utilyk_lancrepetido

using namespace utilyk_lancrepetido;

std::string GetSQLLancamentoRepetido(TComponent* prOwner, int prMov, int prCodEmp, int prChave, int prOrdem,
                                     const std::string& prNrDoc, const std::string& prNrDocAte, int prModelo,
                                     const std::string& prNatOp, const std::string& prEspecie,
                                     const std::string& prSerie, const Variant& prCODATVM, int prCODTER,
                                     TDateTime prData, const std::string& prCHAVENF, int prEquipSat,
                                     bool prIsMemory, bool& prNotaRep) {
  // Set before the early return below, so the caller gets a defined value even with an empty
  // statement.
  prNotaRep = false;
  const bool wEntrada = prMov == tmEntradas;
  const bool wSaida = prMov == tmSaidas;
  const bool wServico = EhServico(prMov);
  if (!wEntrada && !wSaida && !wServico) return std::string();

  std::unique_ptr<TConfLancRepetidosMGR> wRegras(TConfLancRepetidosMGR::CreateMgr(prOwner, false));
  wRegras->CarregaConfiguracao();
  const std::string wEmp = IntToStr(prCodEmp);
  const std::string wChave = IntToStr(prChave);
  const std::string wOrdem = IntToStr(prOrdem);

  if (wServico) {
    const bool wEmitido = prMov == tmServicoEmitidos || prMov == tmServicoEmitidosEstaduais ||
                          prMov == tmServicoEmitidosInterestaduais;
    // The derived table is left open here: the switch conditions that follow land inside it and
    // filter headers, until the closing parenthesis and the join are appended. Numbers are
    // compared as text, so unlike goods they need no whole-number check.
    std::string wCab =
        "select m.BDCODEMP, m.BDCHAVE, m.BDNUMDOCINI, m.BDESPECIE, m.BDSERIE, m.BDSUBSERIE, m.BDCODTER, "
        "m.BDCHAVENFE, i.BDORDEM from (select * from OKA_EMP_TMOVSER m where m.bdCODEMP = " +
        wEmp + " and " + (wEmitido ? "m.bdtiplan = 0" : "m.bdtiplan = 1") + " and m.bdNUMDOCINI = " +
        QuotedStr(prNrDoc) + " and m.BDNUMDOCFIM = " + QuotedStr(prNrDocAte);
    if (wRegras->GetPARTSER()) wCab += " and m.BDCODTER = " + IntToStr(prCODTER);
    if (wRegras->GetESPECIESER()) wCab += " and m.BDESPECIE = " + QuotedStr(prEspecie);
    if (wRegras->GetSERIESER()) wCab += " and m.BDSERIE = " + QuotedStr(prSerie);
    if (wRegras->GetDATAEMISER()) wCab += " and m.BDDATAEMISSAO = " + DataRepetidoSQL(prData);
    if (wRegras->GetCHAVENFSER()) wCab += " and m.BDCHAVENFE = " + QuotedStr(prCHAVENF);
    wCab += ") m left outer join OKA_EMP_TMOVserITENS i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE)";

    // A Null activity becomes 0, and 0 or less means there is no activity to compare.
    const int64_t wAtvm = VarIsNull(prCODATVM) ? 0 : prCODATVM.AsInt64();
    const bool wNatOp = wRegras->GetNATOPSER();
    const bool wAtvmSer = wRegras->GetCODATVMSER();
    std::vector<std::string> wCond;
    if (!prNatOp.empty() && wNatOp) wCond.push_back("I.bdCODNAT = " + QuotedStr(prNatOp));
    if (wAtvm > 0 && wAtvmSer) wCond.push_back("I.BDCODATVM = " + QuotedStr(IntToStr(wAtvm)));
    // Keeps the item being edited from matching itself. With entry 10 and item 2, rows 10/1 and
    // 77/2 pass but 10/2 does not; with item 0 the whole of entry 10 is left out.
    if (prChave != 0) {
      std::string w = "((m.bdCHAVE <> " + wChave + ")";
      if (prOrdem != 0) w += " or ((m.bdCHAVE = " + wChave + ") and (i.bdORDEM <> " + wOrdem + "))";
      wCond.push_back(w + ")");
    }
    auto Junta = [](const std::vector<std::string>& prPartes) {
      std::string r;
      for (const std::string& p : prPartes) r += (r.empty() ? "" : " and ") + p;
      // With no conditions the text stays empty, so no dangling "where" is left behind.
      return r.empty() ? r : " where " + r;
    };
    std::string wSQL = wCab + Junta(wCond);
    // With nature not compared, the first select covers other documents whatever their nature;
    // this one adds the edited entry's own items of the same nature and activity. Rows found by
    // both halves do no harm, since the check reads just one.
    if (!wNatOp) {
      std::vector<std::string> wCond2;
      if (!prNatOp.empty()) wCond2.push_back("I.bdCODNAT = " + QuotedStr(prNatOp));
      if (wAtvm > 0) wCond2.push_back("I.BDCODATVM = " + QuotedStr(IntToStr(wAtvm)));
      if (prChave != 0) wCond2.push_back("m.bdchave = " + wChave);
      if (prOrdem != 0) wCond2.push_back("i.bdORDEM <> " + wOrdem);
      wSQL += " union all " + wCab + Junta(wCond2);
    }
    prNotaRep = !wNatOp || (wAtvm > 0 && wAtvmSer);
    return wSQL;
  }

  // Goods entries: numbers and nature are whole numbers, checked before anything is built.
  const int64_t wNrDoc = InteiroObrigatorio(prNrDoc, "Número do documento");
  // Only exits compare a last number, so a blank one on an incoming entry does not raise.
  const int64_t wNrDocAte = wSaida ? InteiroObrigatorio(prNrDocAte, "Número final do documento") : 0;
  const bool wNatOpSwitch = wEntrada ? wRegras->GetNATOPENT() : wRegras->GetNATOPSAI();
  // Needed even when the nature switch is off, because the second half of the union still compares
  // it.
  const int64_t wNat = InteiroObrigatorio(prNatOp, "Natureza de operação");

  const std::string wTabela = wEntrada ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
  const std::string wItens = wEntrada ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS";
  std::string wCab =
      "select m.BDCODEMP, m.BDCHAVE, m.BDNUMDOCINI, m.BDMODELO, m.BDESPECIE, m.BDSERIE, m.BDSUBSERIE, m.BDCODTER, "
      "m.BDCHAVENFE, i.BDORDEM from (select * from " +
      wTabela + " m where m.bdCODEMP = " + wEmp + " and m.bdNUMDOCINI = " + IntToStr(wNrDoc);
  if (wSaida) wCab += " and m.BDNUMDOCFIM = " + IntToStr(wNrDocAte);
  wCab += " and m.BDMODELO = " + IntToStr(prModelo);
  // The same number issued by two pieces of equipment is not a repeat.
  if (wSaida && prModelo == 59) wCab += " and m.BDCODEQUIPSAT = " + IntToStr(prEquipSat);
  if (wEntrada ? wRegras->GetESPECIEENT() : wRegras->GetESPECIESAI()) wCab += " and m.BDESPECIE = " + QuotedStr(prEspecie);
  if (wEntrada ? wRegras->GetSERIEENT() : wRegras->GetSERIESAI()) wCab += " and m.BDSERIE = " + QuotedStr(prSerie);
  if (wEntrada && wRegras->GetFORENT() && prCODTER > 0) wCab += " and m.BDCODTER = " + IntToStr(prCODTER);
  // With the access key compared, the date goes outside its index: the key's index finds the
  // document, where the index by company and date (which a new database, without index statistics,
  // takes) would read every document of that day. Without it, the day's index stays the narrowest:
  // the number is compared as a number, which no index takes.
  const bool wPorChave = (wEntrada ? wRegras->GetCHAVENFENT() : wRegras->GetCHAVENFSAI()) && !ChaveVazia(prCHAVENF);
  // Adding 0 leaves the date's value unchanged, so the same rows match either way.
  const std::string wForaDoIndice = wPorChave ? " + 0 = " : " = ";
  if (wEntrada && wRegras->GetDATAENT()) wCab += " and m.BDDATAENTRADAENT" + wForaDoIndice + DataRepetidoSQL(prData);
  if (wSaida && wRegras->GetDATAEMISAI()) wCab += " and m.BDDATAEMISSAO" + wForaDoIndice + DataRepetidoSQL(prData);
  // A key without letters or digits adds no condition even when its switch is on; otherwise
  // documents lacking a key would be compared by that blank.
  if (wPorChave) wCab += " and m.BDCHAVENFE = " + QuotedStr(prCHAVENF);
  wCab += ") m left outer join " + wItens + " i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE)";

  std::string wSQL;
  if (wNatOpSwitch) {
    wSQL = wCab + " where i.bdCODNAT = " + IntToStr(wNat);
  } else {
    // For entry 10, item 2, nature 5102, the first half finds another entry 77 with any nature, or
    // even without items; the second finds item 10/3 if its nature is 5102, but not 10/2.
    wSQL = wCab;
    if (prChave != 0) wSQL += "  where m.bdchave <> " + wChave;
    wSQL += " union all " + wCab + " where i.bdCODNAT = " + IntToStr(wNat);
    if (prChave != 0) wSQL += "  and m.bdchave = " + wChave;
    if (prOrdem != 0) wSQL += "  and i.bdORDEM <> " + wOrdem;
  }
  // Both paths above end in a select that already has a "where", which this "and" relies on. In a
  // union it binds to the last select alone.
  if (prIsMemory) wSQL += " and (m.bdchave <> " + wChave + " or I.BDORDEM <> " + wOrdem + ") ";
  // Depends on the switch, not on which row is found.
  prNotaRep = !wNatOpSwitch;
  return wSQL;
}

TLancamentoRepetido GetExisteChaveLanEntSaiSer(TComponent* prOwner, int prMov, int prCodEmp, int prChave, int prOrdem,
                                               const std::string& prNrDoc, const std::string& prNrDocAte,
                                               int prModelo, const std::string& prNatOp,
                                               const std::string& prEspecie, const std::string& prSerie,
                                               const std::string& /*prSubSerie*/, const Variant& prCODATVM,
                                               int prCODTER, TDateTime prData, const std::string& prCHAVENF,
                                               int prEquipSat, bool prIsMemory) {
  TLancamentoRepetido r;
  r.Inicializa();
  bool wNotaRep = false;
  const std::string wSQL =
      GetSQLLancamentoRepetido(prOwner, prMov, prCodEmp, prChave, prOrdem, prNrDoc, prNrDocAte, prModelo, prNatOp,
                               prEspecie, prSerie, prCODATVM, prCODTER, prData, prCHAVENF, prEquipSat, prIsMemory, wNotaRep);
  // An empty statement means the movement kind is not served, so nothing is opened.
  if (wSQL.empty()) return r;
  const bool wEntrada = prMov == tmEntradas;
  const bool wSaida = prMov == tmSaidas;
  std::unique_ptr<TDAOFactory> wDAO(TDAOFactory::Create(
      prOwner, "dmYKEmpresaConsulta",
      wEntrada ? "tbMovimentoEntrada" : wSaida ? "tbMovimentoSaida" : "tbMovimentoServico",
      wEntrada ? "OKA_EMP_TMOVENT" : wSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVSER", 0, tpTable, ""));
  wDAO->CommandText(wSQL);
  // Set whether or not a row comes back, so on its own it does not mean a match.
  r.FNotaRep = wNotaRep;
  // Only the first row is read, and the statement has no "order by", so with several matches any
  // of them may be reported.
  if (!wDAO->Eof()) {
    r.FChave = wDAO->FN("BDCHAVE").AsInteger();
    r.FOrdem = wDAO->FN("BDORDEM").AsInteger();
  }
  return r;
}

}  // namespace escrita
