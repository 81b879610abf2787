// The goods item writer's tax adjustments, its several-ICMS-rates accumulator and break-down and its
// MG DAPI rows.

#include <algorithm>
#include <memory>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "simples/uImportacaoLancSimples.h"

namespace escrita {

namespace uImportacaoItemLancamentoEntSaiAjustes_ {

// Amounts are compared at cents, so a remainder in the smaller decimals left by a rate or a
// division does not count as a difference.
Currency R2(Currency v) { return RoundCurrency(v, 2); }

// Record numbers of the rows of prDao with company, key (and order, when prOrdem >= 0).
std::vector<int> Linhas(TDAOFactory* prDao, int prEmp, int prChave, int prOrdem = -1) {
  // The whole dataset is scanned and the cursor is left at its end, so callers position it again
  // with SetRecNo. The numbers come in ascending order and hold until a row is deleted, which is
  // why the deleting loops walk the list backwards.
  std::vector<int> w;
  for (prDao->First(); !prDao->Eof(); prDao->Next())
    if (TDAOFactory::CampoInteiro(prDao, "BDCODEMP"_dao) == prEmp && TDAOFactory::CampoInteiro(prDao, "BDCHAVE"_dao) == prChave &&
        (prOrdem < 0 || TDAOFactory::CampoInteiro(prDao, "BDORDEM"_dao) == prOrdem))
      w.push_back(prDao->GetRecNo());
  return w;
}

// The tax situation code a row by rate keeps (-1 when none: a source without it, or an old row).
int SituacaoDaLinha(TDAOFactory* prDao) {
  // A missing column and an empty value both give -1, the same number the accumulator key uses for
  // "no situation", so a key rebuilt from a row equals the one it was stored under.
  const TField* f = prDao->FindField("BDCODCSTICMS"_dao);
  return f && !f->IsNull() ? f->AsInteger() : -1;
}

}  // namespace uImportacaoItemLancamentoEntSaiAjustes_

namespace EntSaiAj = uImportacaoItemLancamentoEntSaiAjustes_;

// Puts what the accounting value holds beyond the ICMS base, the other taxes and the retained
// taxes into the exempt or the other column. With a value of 100, a base of 60 and nothing else,
// 40 goes to the chosen column. The choice stays in FLancarEmIsenOut, which the DAPI rows written
// later read.
void TImportacaoItemLancamentoEntSai::SetAjusteIsentasOutras() {
  if (GetImpPadraoTXT_KVT()) return;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
  const int wLanBC = LanBCICMSIseOut();
  const bool wSP = GetSiglaUFEmpresa() == "SP";
  const bool wCST60 = fFormataCST(GetOriginalCSTICMS()) == 60 && FTrataCST_060;
  const Currency wContab = Moeda("BDVLRCONTAB"_dao);
  // The four parts are rounded one by one before they are added, so a line that closes at cents
  // goes to the else branch and keeps its amounts.
  if (EntSaiAj::R2(wContab) != EntSaiAj::R2(Moeda("BDBASEICMS"_dao)) + EntSaiAj::R2(Moeda("BDISENTASICMS"_dao)) + EntSaiAj::R2(Moeda("BDOUTRASICMS"_dao)) +
                         EntSaiAj::R2(Moeda("BDOUTROSIMP"_dao))) {
    Currency wRetSP;
    // The retained-tax row of this same line is read back, so SetAjusteRetSP must have run before
    // for its amount to be left out of the exempt and other values.
    if (TDAOFactory* R = I->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR");
        R && R->Active() && R->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)}))
      wRetSP = TDAOFactory::CampoMoeda(R, "BDIMPSUBSTITUTO"_dao) + TDAOFactory::CampoMoeda(R, "BDIMPSUBSTITUIDO"_dao);
    Currency wFCP;
    if (TDAOFactory* P = I->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"); P && ItemDeEntSai()) {
      // A line met before keeps its number, because emplace does not replace an entry; a new line
      // takes the map's size plus one (1, 2, 3 and so on). The product number rises with each
      // record, so several products merged into one line share the line number but not the product
      // number.
      auto [it, wNova] = FIdLinhasFCP.emplace(std::make_tuple(wEmp, wChave, wOrdem), static_cast<int>(FIdLinhasFCP.size()) + 1);
      (void)wNova;
      ++FIdProdutoFCP;
      // For SP the FCP is handed in as zero: SetAjusteRetSP adds it to the retained-tax row, and
      // the formulas below already subtract that row through wRetSP.
      wFCP = static_cast<TLancamentoItemEntSaiMGR*>(I)->GetTotalFCPST(wSP ? Currency() : GetVlrFCPRetLay(),
                                                                     FIdProdutoFCP, it->second);
      (void)P;
    }
    FLancarEm = DestinoDiferencaICMS();
    Currency wValor = wContab;
    const Currency wST = Moeda("BDVLRST"_dao) + getVlrSTRet();
    // For natures that keep ST out of these columns the ST leaves the value first: 110 with an ST
    // of 10 is shared out as 100. When a retained-tax row exists the value stays whole, since
    // wRetSP is subtracted in the formulas and the tax would otherwise leave twice.
    if (I->GetNaoSomarSTIsentasOutras(GetCodNatLay()) && wST > Currency() && !wCST60)
      wValor = wRetSP > Currency() ? wContab : wContab - wST;
    auto wIsentas = [&] {
      // The column being filled is not part of its own formula, so the amount is replaced, not
      // added to. A value of 100 with a base of 60, other amounts of 10 and other taxes of 5 gives
      // 25 exempt.
      Col("BDISENTASICMS"_dao).SetAsCurrency(wValor - Moeda("BDBASEICMS"_dao) - wFCP - Moeda("BDOUTRASICMS"_dao) -
                                         Moeda("BDOUTROSIMP"_dao) - wRetSP);
      FLancarEmIsenOut = tiIsentas;
    };
    auto wOutras = [&] {
      Col("BDOUTRASICMS"_dao).SetAsCurrency(wValor - Moeda("BDBASEICMS"_dao) - wFCP - Moeda("BDISENTASICMS"_dao) -
                                        Moeda("BDOUTROSIMP"_dao) - wRetSP);
      FLancarEmIsenOut = tiOutras;
    };
    if (FLancarEm == 1)
      wIsentas();
    else if (FLancarEm == 2)
      wOutras();
    else if (FLancarEm == 0) {
      // Neither the plan nor the nature chose a column, so LanBCICMSIseOut decides: other when it
      // is not 0, exempt otherwise.
      if (wLanBC != 0) {
        wOutras();
        FLancarEm = 1;
      } else
        wIsentas();
    }
    if (LocalizaCabecalho()) {
      const int wSit = TDAOFactory::CampoInteiro(GetDAOLancPadrao(), "BDCODSITNF"_dao);
      if (wSit == 6 || wSit == 7)
        for (const TColunaDAO* c : {&"BDOUTRASICMS"_dao, &"BDISENTASICMS"_dao})
          if (Moeda(*c) < Currency()) Col(*c).SetAsCurrency(Currency());
    }
  } else {
    // The line already closes, so no amount moves; the destination is still worked out because
    // SetDadosDapi and ReconciliaDapiLinha need it for the rows they write.
    FLancarEm = DestinoDiferencaICMS();
    if (FLancarEm == 1)
      FLancarEmIsenOut = tiIsentas;
    else if (FLancarEm == 2)
      FLancarEmIsenOut = tiOutras;
    else if (FLancarEm == 0)
      FLancarEmIsenOut = wLanBC != 0 ? tiOutras : tiIsentas;
  }
  // Neither negative nor empty: a line whose difference went to the other column has 0 here.
  for (const TColunaDAO* c : {&"BDISENTASICMS"_dao, &"BDOUTRASICMS"_dao})
    if (Col(*c).IsNull() || Moeda(*c) < Currency()) Col(*c).SetAsCurrency(Currency());
  // Both IPI columns restart at zero, so a company without an IPI configuration, or a line with
  // nothing left over, ends with 0 in them and not with an earlier amount.
  Col("BDISENTASIPI"_dao).SetAsCurrency(Currency());
  Col("BDOUTRASIPI"_dao).SetAsCurrency(Currency());
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) > 0 &&
      EntSaiAj::R2(wContab) != EntSaiAj::R2(Moeda("BDBASEIPI"_dao) + Moeda("BDVLRIPI"_dao))) {
    const Currency wParteST = wCST60 ? Currency() : Moeda("BDVLRST"_dao);
    // A value of 130 with an IPI base of 100, an IPI of 10 and an ST of 10 leaves 10 outside the
    // IPI base. For the tax situation 60 handled above the ST is not taken off and stays in that
    // remainder.
    const Currency wResto = wContab - (Moeda("BDVLRIPI"_dao) + Moeda("BDBASEIPI"_dao) + wParteST);
    // The action plan's choice for IPI goes before the nature's.
    int wDestIPI = FDAOAcoesTroca && FDAOAcoesTroca->GetLancarEmIPIAcao() > 0 ? FDAOAcoesTroca->GetLancarEmIPIAcao()
                                                                             : DestinoNatureza(GetCodNatLay());
    // A remainder of zero or less writes nothing; without a destination (0) the amount goes to the
    // other column.
    if (wResto > Currency()) {
      if (wDestIPI == 1)
        Col("BDISENTASIPI"_dao).SetAsCurrency(wResto);
      else if (wDestIPI == 0 || wDestIPI == 2)
        Col("BDOUTRASIPI"_dao).SetAsCurrency(wResto);
    }
  }
}

// Takes the IPI back out of the other taxes when the company's plan says that IPI is part of the
// ICMS base, where it would count twice. It relies on SetAjusteOutrosImpostoICMS having added the
// IPI and on the exempt and other columns being settled.
void TImportacaoItemLancamentoEntSai::SetAjusteIPINaBaseICMS() {
  if (!(GetVlrContabLay() > Currency() && FVlrOriginalIPI > Currency() && FAcoesInco)) return;
  TField* f = FAcoesInco->FindField(EhSaida() ? "BDSAIIPICOMPBASE" : "BDENTIPICOMPBASE");
  if (!f || UpperCase(Trim(f->AsString())) != "TRUE") return;
  const Currency wST = FVlrSTLay > Currency() ? FVlrSTLay : Currency();
  // With a value of 110, a base of 110 that includes an IPI of 10, and that 10 among the other
  // taxes, the remainder is 110 - (110 - 10) = 10. It equals the IPI, so the other taxes fall back
  // to 0. Unless the two are exactly equal, nothing changes.
  const Currency wResto = GetVlrContabLay() - ((FBaseICMSLay - Moeda("BDOUTROSIMP"_dao)) +
                                               (Moeda("BDOUTRASICMS"_dao) + Moeda("BDISENTASICMS"_dao)) + wST);
  if (wResto == FVlrOriginalIPI) Soma("BDOUTROSIMP"_dao, -FVlrOriginalIPI);
}

// Adds the document's IPI to the line's other taxes, so that SetAjusteIsentasOutras does not count
// it as exempt or other. The original IPI is used because the line's own IPI column may have been
// cleared. It must run once per record: a second call would add the IPI again.
void TImportacaoItemLancamentoEntSai::SetAjusteOutrosImpostoICMS() {
  if (GetImpPadraoTXT_KVT() || !(FVlrOriginalIPI > Currency())) return;
  const std::string wUF = GetSiglaUFEmpresa();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (wUF == "SP") {
    Soma("BDOUTROSIMP"_dao, FVlrOriginalIPI);
  } else if (wUF == "MG" && E && TDAOFactory::CampoInteiro(E, "BDCODENQFED"_dao) == 3 &&
             TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) == 0) {
    Soma("BDOUTROSIMP"_dao, FVlrOriginalIPI);
    // The record's value follows the column here, so GetOutrosImpLay returns the sum including the
    // IPI.
    FOutrosImpLay = Moeda("BDOUTROSIMP"_dao);
  }
}

// Adds the document's IPI and ST to the accounting value, in the item column and in the record's
// value alike, so that later steps see the same increase in both. The amounts are added, not set:
// running it twice for one record would count the taxes twice.
void TImportacaoItemLancamentoEntSai::SetAjusteValorContabil() {
  auto wAoValor = [&](Currency v) {
    Soma("BDVLRCONTAB"_dao, v);
    // A value not given counts as 0 here; its marker of -1 would otherwise make the sum 1 too low.
    SetVlrContabLayInterno((Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency()) + v);
  };
  if (Dado(FVlrOriginalIPI) && GetCodTipoLay() != 111 && GetCodTipoLay() != 112) wAoValor(FVlrOriginalIPI);
  if (Dado(FVlrOriginalST)) wAoValor(FVlrOriginalST);
  // On entries the base of the ST already retained is carried in the other column, so this has to
  // come before the exempt and other difference is worked out.
  if (!EhSaida() && GetBCSTSubstituidoLay() > Currency()) Soma("BDOUTRASICMS"_dao, GetBCSTSubstituidoLay());
}

// Clears the three ST columns when the nature is not marked for ST or the company does not import
// ICMS ST values. A nature the manager does not find clears nothing by itself. The record's
// original ST is left alone, so SetAjusteValorContabil can still add it to the accounting value.
void TImportacaoItemLancamentoEntSai::DestacaValoresST() {
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  FDestacaValoresST = (wNat > 0 && N && NaLinhaDoCodigo(N, "BDCODNAT"_dao, wNat) &&
                       !N->FieldByName("BDSUBSTRIBNAT"_dao).AsBoolean()) ||
                      (E && !TSimplesNacional_Util::ImportarValoresICMSST(E));
  if (FDestacaValoresST)
    for (const TColunaDAO* c : {&"BDBASEST"_dao, &"BDALIQST"_dao, &"BDVLRST"_dao}) Col(*c).SetAsCurrency(Currency());
}

// Clears the IPI columns for a company whose IPI configuration is 0, and also when no company code
// is set. The original IPI of the record stays for the accounting value and the other taxes.
void TImportacaoItemLancamentoEntSai::DestacaValoresIPI() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) != 0) return;
  for (const TColunaDAO* c : {&"BDBASEIPI"_dao, &"BDVLRIPI"_dao, &"BDISENTASIPI"_dao, &"BDOUTRASIPI"_dao}) Col(*c).SetAsCurrency(Currency());
}

// For a company that does not import the ICMS values of the Simples Nacional, the line keeps no
// ICMS base, rate or value. A nature with its own reduction still leaves its percentage on the
// line.
void TImportacaoItemLancamentoEntSai::SetAjusteValoresICMS_SN() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E || TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  TNaturezaOperacaoMGR* N = GetDAONaturezaOperacao();
  if (N && NaLinhaDoCodigo(N, "BDCODNAT"_dao, wNat) && N->FieldByName("BDUTILIZAREDBCICMSNAT"_dao).AsBoolean())
    Col("BDREDBCICMS"_dao).SetAsCurrency(N->FieldByName("BDREDBCICMSNAT"_dao).AsCurrency());
  for (const TColunaDAO* c : {&"BDBASEICMS"_dao, &"BDALIQICMS"_dao, &"BDVLRICMS"_dao}) Col(*c).SetAsCurrency(Currency());
}

// Replaces the reduction on the line by the company's own for the side, entries or exits. The full
// base is recovered first so that the two reductions do not pile up: a base of 80 reduced by 20 %
// is 100 in full, a company reduction of 40 % makes it 60, and a rate of 18 % then gives an ICMS
// of 10.80.
void TImportacaoItemLancamentoEntSai::SetRedBCICMSCadEmp() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  if (!E) return;
  const Currency cCem(100);
  const Currency wRedAtual = Moeda("BDREDBCICMS"_dao), wBase = Moeda("BDBASEICMS"_dao);
  // A base reduced by 100 % holds nothing of the full base: it is taken as 0.
  Currency wCheia = wBase;
  // The test for 100 also keeps the divisor above zero.
  if (wRedAtual > Currency()) wCheia = wRedAtual >= cCem ? Currency() : wBase / ((cCem - wRedAtual) / cCem);
  // The company's standard reductions are registry columns the company query does not carry.
  auto wReducao = [&](const TColunaDAO& prCampo) {
    if (E->FindField(prCampo)) return TDAOFactory::CampoMoeda(E, prCampo);
    const std::pair<int, std::string_view> wChave(GetCodEmpLay(), prCampo.Nome());
    if (auto it = FReducoesEmpresa.find(wChave); it != FReducoesEmpresa.end()) return it->second;
    TTextoSQL w("select ");
    w.Identificador(prCampo.Nome());
    w << " from TEMPRESAS where BDCODEMP = " << GetCodEmpLay();
    const auto l = GetDAOItem()->Conexao().ConsultaSQL(w.Texto());
    // No row or an empty column counts as 0, and that 0 is remembered too, so the query is not
    // repeated for the company and column.
    const Currency r = l.empty() || l[0][0].IsNull() ? Currency() : l[0][0].AsCurrency();
    FReducoesEmpresa.emplace(wChave, r);
    return r;
  };
  const Currency wRedEnt = wReducao("BDREDBCICMSENT"_dao), wRedSai = wReducao("BDREDBCICMSSAI"_dao);
  Currency wRed;
  if (!EhSaida() && wRedEnt > Currency())
    wRed = wRedEnt;
  else if (EhSaida() && wRedSai > Currency())
    wRed = wRedSai;
  else
    return;
  // The percentage is written even on a line without a base; the base and the value are worked out
  // again where there is something to reduce.
  Col("BDREDBCICMS"_dao).SetAsCurrency(wRed);
  if (!(Moeda("BDBASEICMS"_dao) > Currency())) return;
  Col("BDBASEICMS"_dao).SetAsCurrency((cCem - wRed) / cCem * wCheia);
  // The value is recalculated from the new base; a line without a rate keeps the ICMS value it
  // had.
  if (Moeda("BDALIQICMS"_dao) > Currency()) Col("BDVLRICMS"_dao).SetAsCurrency(Moeda("BDALIQICMS"_dao) / cCem * Moeda("BDBASEICMS"_dao));
}

// Writes the SP retained-tax row of the line from the ST plus the retained FCP.
// SetAjusteIsentasOutras looks this row up, so it has to be written before that step.
void TImportacaoItemLancamentoEntSai::SetAjusteRetSP() {
  if (FZerarImpSP || !Dado(FVlrSTLay) || GetSiglaUFEmpresa() != "SP") return;
  TImportacaoMovImpRetSPPadrao* R = GetImportacaoImpRetSP();
  if (!R) return;
  TDAOFactory* E = Empresa();
  const int wNat = TDAOFactory::CampoInteiro(GetDAOItem(), "BDCODNAT"_dao);
  const std::string wTexto = std::to_string(wNat);
  // The same importer serves line after line, so it is reset before the new key and amount are
  // set; otherwise the substitute amount of one line could remain beside the substituted amount of
  // the next.
  R->InicializaVariaveis();
  R->SetCodEmpLay(GetCodEmpLay());
  R->SetChaveLay(GetChaveLay());
  R->SetOrdemLay(GetOrdemLancamento());
  R->SetCodNatLay(wNat);
  const Currency wValor = FVlrSTLay + GetVlrFCPRetLay();
  // The nature is searched as text, so longer codes such as 1403000 match as well. Those natures,
  // and companies whose BDSUBSTRIB is 2, go to the substituted amount; the rest go to the
  // substitute amount.
  if (wTexto.find("1403") == std::string::npos && wTexto.find("2403") == std::string::npos &&
      TDAOFactory::CampoInteiro(E, "BDSUBSTRIB"_dao) != 2)
    R->SetImpSubstitutoLay(wValor);
  else
    R->SetImpSubstituidoLay(wValor);
  R->SetRegistro();
}

void TImportacaoItemLancamentoEntSai::SetSimplesNacional() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TOKA_EMP_TMOVPADRAOSNMGR* S = I ? I->GetSimplesNacional() : nullptr;
  if (!S || !LocalizaCabecalho()) return;
  TDAOFactory* H = GetDAOLancPadrao();
  const auto& wCanceladas = TVerificaoNotasCanceladas::GetCodCanceladas();
  if (std::find(wCanceladas.begin(), wCanceladas.end(), TDAOFactory::CampoInteiro(H, "BDCODSITNF"_dao)) !=
      wCanceladas.end())
    return;
  // The importer is created at the first line that needs it and kept by the writer. The manager
  // and the line are handed over on each call, as both can differ from those of the line before.
  if (!FImportacaoSN) FImportacaoSN = std::make_unique<TImportacaoLancSimples>();
  TImportacaoLancSimples& W = *FImportacaoSN;
  W.SetDAOLancSimplesNacional(S);
  W.SetDadosLinha(I, H->CampoData("BDDATAEMISSAO"));
  W.SetRegistro(true, false);
}

// ---- several ICMS rates -------------------------------------------------------------------------

int TImportacaoItemLancamentoEntSai::LocalizaAcumulador(Currency prAliq, int prCodCST) {
  // Finds or creates the row for the current line, rate and situation and leaves it open for
  // changes, appended or in edit. The caller has to post it and then store its record number in
  // the cache. The result is 0 for a new row, which has no stored number yet.
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
  const TChaveAcumulador wChaveAcum{wEmp, wChave, wOrdem, prAliq.Raw(), prCodCST};
  // The lines of a document come together: once another document's begin, the accumulations of the
  // one before are never met again, and only the document at hand is held (a run no longer keeps
  // one row per line of the whole file). Held until the breakdown instead, each document's rows
  // leave with it.
  if (!FAcumulaAteQuebra && (wEmp != FEmpVarAliqICMSAux || wChave != FChaveVarAliqICMSAux)) {
    // Rows and cache are emptied together: a record number left in the cache would point at a row
    // of another document.
    if (A->RecordCount() > 0) A->EmptyDataSetDao();
    FDAOVarAliqICMSAuxCache.clear();
    FEmpVarAliqICMSAux = wEmp;
    FChaveVarAliqICMSAux = wChave;
  }
  auto it = FDAOVarAliqICMSAuxCache.find(wChaveAcum);
  if (it == FDAOVarAliqICMSAuxCache.end()) {
    // This number counts through the whole accumulator, not within the line; SetVarAliquotaICMS
    // numbers the rows it writes from 1 again for each line.
    const int wSeq = A->RecordCount() + 1;
    A->Append();
    A->FieldByName("BDCODEMP"_dao).SetAsInteger(wEmp);
    A->FieldByName("BDCHAVE"_dao).SetAsInteger(wChave);
    A->FieldByName("BDORDEM"_dao).SetAsInteger(wOrdem);
    A->FieldByName("BDORDEMICMS"_dao).SetAsInteger(wSeq);
    for (const TColunaDAO* c : {&"BDBASEICMS"_dao, &"BDREDBCICMS"_dao, &"BDBASEREDICMS"_dao, &"BDVLRICMS"_dao,
                                &"BDISENTASICMS"_dao, &"BDOUTRASICMS"_dao})
      PoeMoedaNaColuna(A->FieldByName(*c), Currency());
    PoeMoedaNaColuna(A->FieldByName("BDALIQICMS"_dao), prAliq);
    // Without a situation the column stays empty and reads back as -1, which matches the key.
    if (TField* f = A->FindField("BDCODCSTICMS"_dao); f && prCodCST >= 0) f->SetAsInteger(prCodCST);
    return 0;
  }
  // A stored number is a hint that is checked against the row's company, entry, line, rate and
  // situation. If the row there is another one, the rows of the line are searched and the loop
  // stops with the cursor on the match.
  A->SetRecNo(it->second);
  if (!(TDAOFactory::CampoInteiro(A, "BDCODEMP"_dao) == wEmp && TDAOFactory::CampoInteiro(A, "BDCHAVE"_dao) == wChave &&
        TDAOFactory::CampoInteiro(A, "BDORDEM"_dao) == wOrdem && A->FieldByName("BDALIQICMS"_dao).AsCurrency() == prAliq &&
        EntSaiAj::SituacaoDaLinha(A) == prCodCST))
    for (int r : EntSaiAj::Linhas(A, wEmp, wChave, wOrdem)) {
      A->SetRecNo(r);
      if (A->FieldByName("BDALIQICMS"_dao).AsCurrency() == prAliq && EntSaiAj::SituacaoDaLinha(A) == prCodCST) break;
    }
  A->Edit();
  return it->second;
}

bool TImportacaoItemLancamentoEntSai::ItemGuardaVariasAliquotas() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  if (!I) return false;
  const std::vector<TDAOFactory*>& wAgregados = I->GetAggregates();
  TAgregadosVistos& v = FVariasAliquotasItem;
  const TDAOFactory* wUltimo = wAgregados.empty() ? nullptr : wAgregados.back();
  if (v.Item != I || v.Quantos != wAgregados.size() || v.Ultimo != wUltimo)
    v = TAgregadosVistos{I, wAgregados.size(), wUltimo, I->GetDaoAgregado("TVarAliqICMSMGR") != nullptr};
  return v.Guarda;
}

// Adds the current record to the accumulator row of its line and rate. Two products of one line at
// 18 % with bases of 100 and 50 make one row with a base of 150; a third at 12 % starts a second
// row. SetVarAliquotaICMS later turns these rows into the line's break-down.
void TImportacaoItemLancamentoEntSai::SetVarAliquotaICMSAux() {
  TDAOFactory* E = GetCodEmpLay() > 0 ? Empresa() : nullptr;
  // SetAjusteValoresICMS_SN clears the ICMS of these companies' lines, so there are no rates to
  // break down.
  if (E && !TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  // The accumulator feeds only the rows of several rates (SetVarAliquotaICMS), which an item object
  // without their table never writes: its lines accumulate nothing.
  if (!FAcumulaPorAliquota || !ItemGuardaVariasAliquotas()) return;
  Currency wAliq = FAliqICMSLay, wBase = FBaseICMSLay, wValor = GetVlrICMSLay();
  // The record's own values are the starting point; a column of the line replaces one of them
  // where an action plan changed exactly that value.
  if (GetTrocaGlobal() && FDAOAcoesTroca) {
    if (FDAOAcoesTroca->AplicouAcaoAliqICMS()) wAliq = Moeda("BDALIQICMS"_dao);
    if (FDAOAcoesTroca->AplicouAcaoBaseICMS()) wBase = Moeda("BDBASEICMS"_dao);
    if (FDAOAcoesTroca->AplicouAcaoValorICMS()) wValor = Moeda("BDVLRICMS"_dao);
  }
  const Currency cUnset(-1);
  if (wAliq == cUnset && wBase == cUnset && wValor == cUnset) return;
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  // A rate not given is gathered under rate 0, together with the records that state a rate of 0.
  const Currency wAliqChave = Dado(wAliq) ? wAliq : Currency();
  const std::string wCST = Trim(FCSTICMSLay);
  const int wCodCST = FAliquotaPorSituacao && wCST != "#" && !wCST.empty() ? CodigoCSTICMS(wCST) : -1;
  LocalizaAcumulador(wAliqChave, wCodCST);
  auto wSoma = [&](const TColunaDAO& c, Currency v) {
    TField& f = A->FieldByName(c);
    PoeMoedaNaColuna(f, f.AsCurrency() + v);
  };
  if (Dado(wAliq)) PoeMoedaNaColuna(A->FieldByName("BDALIQICMS"_dao), wAliq);
  if (Dado(wBase)) wSoma("BDBASEICMS"_dao, wBase);
  if (Dado(wValor) || GetSomaVlrContabNegativo()) wSoma("BDVLRICMS"_dao, wValor);
  const Currency wRed = Moeda("BDREDBCICMS"_dao);
  // The reduced base comes from the document when it gives one, then from the line's reduction
  // percentage when plans are applied, and otherwise equals the base. A base of 100 with a
  // reduction of 30 % adds 70.
  if (GetBCICMSREDLay() > Currency())
    wSoma("BDBASEREDICMS"_dao, GetBCICMSREDLay());
  else if (GetTrocaGlobal() && wRed > Currency()) {
    // The line holds a reduction percentage: the reduced base is the base less that share.
    const Currency cCem(100);
    if (Dado(wBase)) wSoma("BDBASEREDICMS"_dao, wRed >= cCem ? Currency() : wBase * (cCem - wRed) / cCem);
  } else if (Dado(wBase))
    wSoma("BDBASEREDICMS"_dao, wBase);
  if (Dado(wBase)) {
    int wDest = DestinoNatureza(TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao));
    if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
    // What the record's value holds beyond its base goes to the nature's destination: a value of
    // 110 with a base of 100 adds 10 to the exempt or the other amount of the rate.
    const Currency wFora = (Dado(GetVlrContabLay()) ? GetVlrContabLay() : Currency()) - wBase;
    if (wDest == 1) wSoma("BDISENTASICMS"_dao, wFora);
    if (wDest == 2) wSoma("BDOUTRASICMS"_dao, wFora);
  }
  A->Post();
  // The record number is taken after the post, and the key uses the same rate and situation as the
  // search, so the next record with that rate finds this row.
  FDAOVarAliqICMSAuxCache[TChaveAcumulador{TDAOFactory::CampoInteiro(A, "BDCODEMP"_dao),
                                            TDAOFactory::CampoInteiro(A, "BDCHAVE"_dao),
                                            TDAOFactory::CampoInteiro(A, "BDORDEM"_dao), wAliqChave.Raw(), wCodCST}] =
      A->GetRecNo();
}

// Settles the rates of the header's lines once their records are written. A line with no counted
// rate gets rate 0, a line with one keeps or receives that rate, and a line with more gets one
// child row per positive rate plus, when needed, a row for the remaining exempt and other amounts.
void TImportacaoItemLancamentoEntSai::SetVarAliquotaICMS() {
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* V = I ? I->GetDaoAgregado("TVarAliqICMSMGR") : nullptr;
  TDAOFactory* H = GetDAOLancPadrao();
  if (A->IsEmpty() || !V || !H || H->IsEmpty()) return;
  const int wEmp = TDAOFactory::CampoInteiro(H, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(H, "BDCHAVE"_dao);
  // Rows held per document: a document without rows of its own has nothing pending (its breakdown
  // ran already, or its lines carried no rate).
  if (FAcumulaAteQuebra && EntSaiAj::Linhas(A, wEmp, wChave).empty()) return;
  const Currency cCem(100);
  // The record numbers are collected before the loop, so moving the cursor and editing inside it
  // do not disturb the walk through the lines.
  for (int wLinha : EntSaiAj::Linhas(I, wEmp, wChave)) {
    I->SetRecNo(wLinha);
    const int wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
    const std::vector<int> wAcum = EntSaiAj::Linhas(A, wEmp, wChave, wOrdem);
    bool wTemZero = false, wTemPositiva = false;
    for (int r : wAcum) {
      A->SetRecNo(r);
      (A->FieldByName("BDALIQICMS"_dao).AsCurrency() > Currency() ? wTemPositiva : wTemZero) = true;
    }
    int wQtd = 0;
    Currency wAliqUnica;
    for (int r : wAcum) {
      A->SetRecNo(r);
      // When rates of zero and above zero meet in a line, its rows all count: 18 % beside 0 %
      // gives 2 and is broken down. Otherwise a row needs a positive rate and a positive base, so
      // two rows at 0 % give 0.
      if ((wTemZero && wTemPositiva) ||
          (A->FieldByName("BDALIQICMS"_dao).AsCurrency() > Currency() && A->FieldByName("BDBASEICMS"_dao).AsCurrency() > Currency())) {
        ++wQtd;
        wAliqUnica = A->FieldByName("BDALIQICMS"_dao).AsCurrency();
      }
    }
    const std::vector<int> wFilhos = EntSaiAj::Linhas(V, wEmp, wChave, wOrdem);
    if (!wFilhos.empty()) {
      // Rows that came with the document are kept by a line without rate only.
      if (Moeda("BDALIQICMS"_dao) > Currency())
        for (auto r = wFilhos.rbegin(); r != wFilhos.rend(); ++r) {
          // Deleting from the last row backwards keeps the record numbers still to be visited
          // valid.
          V->SetRecNo(*r);
          V->Delete();
        }
      continue;
    }
    if (wQtd == 0) {
      I->Edit();
      Col("BDALIQICMS"_dao).SetAsCurrency(Currency());
      I->Post();
      continue;
    }
    if (wQtd == 1) {
      // A rate already on the line stays; the gathered one fills in where the line has 0.
      if (Moeda("BDALIQICMS"_dao) == Currency()) {
        I->Edit();
        Col("BDALIQICMS"_dao).SetAsCurrency(wAliqUnica);
        I->Post();
      }
      continue;
    }
    // The line's two amounts are set aside because its columns serve below as the balance still to
    // be shared among the rates. They are put back at the end.
    const Currency wIsentasLinha = Moeda("BDISENTASICMS"_dao), wOutrasLinha = Moeda("BDOUTRASICMS"_dao);
    Currency wTotalICMS;
    int wOrdemICMS = 0;
    auto wNovoFilho = [&] {
      V->Append();
      if (V->GetHugeFileForTpIntegracao() && V->GetSessaoImp() > 0)
        if (TField* f = V->FindField("BDSESSAO"_dao)) f->SetAsInteger(V->GetSessaoImp());
      V->FieldByName("BDCODEMP"_dao).SetAsInteger(wEmp);
      V->FieldByName("BDCHAVE"_dao).SetAsInteger(wChave);
      V->FieldByName("BDORDEM"_dao).SetAsInteger(wOrdem);
    };
    for (int r : wAcum) {
      A->SetRecNo(r);
      // Rows at rate 0 get no child of their own; what the line has left of exempt and other
      // amounts after the positive rates goes to the closing row.
      if (!(A->FieldByName("BDALIQICMS"_dao).AsCurrency() > Currency())) continue;
      ++wOrdemICMS;
      wNovoFilho();
      for (const TColunaDAO* c : {&"BDBASEICMS"_dao, &"BDREDBCICMS"_dao, &"BDBASEREDICMS"_dao, &"BDALIQICMS"_dao, &"BDVLRICMS"_dao})
        V->FieldByName(*c).SetAsCurrency(A->FieldByName(*c).AsCurrency());
      if (const int wCodCST = EntSaiAj::SituacaoDaLinha(A); wCodCST >= 0)
        if (TField* f = V->FindField("BDCODCSTICMS"_dao)) f->SetAsInteger(wCodCST);
      V->FieldByName("BDORDEMICMS"_dao).SetAsInteger(wOrdemICMS);
      const Currency wBaseRed = A->FieldByName("BDBASEREDICMS"_dao).AsCurrency();
      // The reduced part of the base is shown as exempt or other: a base of 100 with a reduced
      // base of 70 gives 30. The step after this one may replace that amount with the rate's share
      // of the line's own.
      const Currency wDif = EntSaiAj::R2(A->FieldByName("BDBASEICMS"_dao).AsCurrency() - wBaseRed);
      if (wBaseRed > Currency() && wDif > Currency()) {
        int wDest = FDAOAcoesTroca && FDAOAcoesTroca->GetLancarEmICMSAcao() > 0 ? FDAOAcoesTroca->GetLancarEmICMSAcao()
                                                                               : DestinoNatureza(GetCodNatLay());
        if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
        V->FieldByName(wDest == 1 ? "BDISENTASICMS" : "BDOUTRASICMS").SetAsCurrency(wDif);
      }
      if (Moeda("BDISENTASICMS"_dao) > Currency() || Moeda("BDOUTRASICMS"_dao) > Currency()) {
        int wDest = DestinoNatureza(TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao));
        if (wDest == 0) wDest = LanBCICMSIseOut() != 0 ? 2 : 1;
        if (wDest == 1 || wDest == 2) {
          const char* c = wDest == 1 ? "BDISENTASICMS" : "BDOUTRASICMS";
          // The rate's part of the line's exempt or other amount, never beyond what the line has
          // left of it: what the rate's value holds beyond its base may be no such amount (the IPI
          // a company outside the IPI does not credit is among the line's other taxes).
          const Currency wParte =
              std::min(A->FieldByName(c).AsCurrency(), std::max(Moeda(c), Currency()));
          I->Edit();
          V->FieldByName(c).SetAsCurrency(wParte);
          // The share is taken off the line so that the next rate sees what remains: with 30
          // exempt on the line and 12 in this rate, the child gets 12 and 18 stay for the others.
          Col(c).SetAsCurrency(Moeda(c) - wParte);
          // The child's base is made to match its parts: a share of 12 and a reduced base of 88
          // give 100.
          V->FieldByName("BDBASEICMS"_dao).SetAsCurrency(wParte + V->FieldByName("BDBASEREDICMS"_dao).AsCurrency());
          I->Post();
        }
      }
      V->Post();
      wTotalICMS += V->FieldByName("BDVLRICMS"_dao).AsCurrency();
    }
    // What the rates do not take of the line's exempt and other amounts: a row of rate 0 reduced by 100.
    const Currency wIsentasResto = Moeda("BDISENTASICMS"_dao), wOutrasResto = Moeda("BDOUTRASICMS"_dao);
    if (wIsentasResto > Currency() || wOutrasResto > Currency()) {
      // The closing row is numbered after the children already written for the line.
      const int wProxima = static_cast<int>(EntSaiAj::Linhas(V, wEmp, wChave, wOrdem).size()) + 1;
      wNovoFilho();
      V->FieldByName("BDORDEMICMS"_dao).SetAsInteger(wProxima);
      // The remaining amounts lie wholly outside taxation, so the row's base equals them and is
      // reduced by 100 %: 18 exempt and 5 other give a base of 23 at rate 0.
      V->FieldByName("BDREDBCICMS"_dao).SetAsCurrency(cCem);
      V->FieldByName("BDALIQICMS"_dao).SetAsCurrency(Currency());
      V->FieldByName("BDBASEICMS"_dao).SetAsCurrency(Currency());
      // The situation of the lines without rate, when they share one (CST 090 beside 000 at 12 %).
      int wCodCSTResto = -2;
      for (int r : wAcum) {
        A->SetRecNo(r);
        if (A->FieldByName("BDALIQICMS"_dao).AsCurrency() > Currency()) continue;
        const int c = EntSaiAj::SituacaoDaLinha(A);
        // Here -2 means that no row has been seen yet and -1 that the rows disagree or have no
        // situation; in both cases the closing row is written without one.
        wCodCSTResto = wCodCSTResto == -2 || wCodCSTResto == c ? c : -1;
      }
      if (wCodCSTResto >= 0)
        if (TField* f = V->FindField("BDCODCSTICMS"_dao)) f->SetAsInteger(wCodCSTResto);
      if (wIsentasResto > Currency()) {
        V->FieldByName("BDBASEICMS"_dao).SetAsCurrency(wIsentasResto);
        V->FieldByName("BDISENTASICMS"_dao).SetAsCurrency(wIsentasResto);
      }
      if (wOutrasResto > Currency()) {
        V->FieldByName("BDBASEICMS"_dao).SetAsCurrency(V->FieldByName("BDBASEICMS"_dao).AsCurrency() + wOutrasResto);
        V->FieldByName("BDOUTRASICMS"_dao).SetAsCurrency(wOutrasResto);
      }
      V->Post();
    }
    I->SetRecNo(wLinha);
    I->Edit();
    // The rates now live in the child rows, so the line itself shows rate 0. Its ICMS becomes the
    // sum of the children, unless that sum is 0, and its exempt and other amounts return to their
    // full values.
    Col("BDALIQICMS"_dao).SetAsCurrency(Currency());
    if (wTotalICMS > Currency()) Col("BDVLRICMS"_dao).SetAsCurrency(wTotalICMS);
    Col("BDISENTASICMS"_dao).SetAsCurrency(wIsentasLinha);
    Col("BDOUTRASICMS"_dao).SetAsCurrency(wOutrasLinha);
    I->Post();
  }
  // With the rows gone, another call for the same document finds nothing pending and leaves its
  // lines as they are.
  if (FAcumulaAteQuebra) LiberaAcumulador(wEmp, wChave);
}

void TImportacaoItemLancamentoEntSai::LiberaAcumulador(int prEmp, int prChave) {
  TVarAliqICMSMGR* A = FDAOVarAliqICMSAux;
  const std::vector<int> wLinhas = EntSaiAj::Linhas(A, prEmp, prChave);
  // With rows 3, 5 and 8 to delete, starting at 8 leaves 3 and 5 where they were.
  for (auto r = wLinhas.rbegin(); r != wLinhas.rend(); ++r) {
    A->SetRecNo(*r);
    A->Delete();
  }
  // The rows left (of the documents still open) moved: their record numbers are taken again.
  FDAOVarAliqICMSAuxCache.clear();
  // The key is rebuilt from the row's own columns and has to be composed exactly as in
  // LocalizaAcumulador, or the open documents would start duplicate rows for rates they already
  // have.
  for (A->First(); !A->Eof(); A->Next())
    FDAOVarAliqICMSAuxCache[TChaveAcumulador{TDAOFactory::CampoInteiro(A, "BDCODEMP"_dao),
                                            TDAOFactory::CampoInteiro(A, "BDCHAVE"_dao),
                                            TDAOFactory::CampoInteiro(A, "BDORDEM"_dao),
                                            A->FieldByName("BDALIQICMS"_dao).AsCurrency().Raw(),
                                            EntSaiAj::SituacaoDaLinha(A)}] = A->GetRecNo();
}

// ---- MG DAPI rows -------------------------------------------------------------------------------

bool TImportacaoItemLancamentoEntSai::DapiDaEmpresa() {
  // The writer serves every company of the run: its DAPI rows are for those of Minas Gerais only.
  return FImportaDapi && GetSiglaUFEmpresa() == "MG";
}

// Writes one DAPI row of the current record for a tax situation code. Amounts of zero or less
// write nothing, and an order of 0 stands for the current line.
void TImportacaoItemLancamentoEntSai::SetDadosDapi(const std::string& prCST, Currency prValor, int prOrdemLay,
                                                   bool prNaoLancaRepetidos) {
  TImportacaoIsentasOutrasDapiPadrao* D = GetImportacaoIsentasOutrasDapi();
  if (!(prValor > Currency()) || !D || !DapiDaEmpresa()) return;
  D->InicializaVariaveis();
  D->SetCodEmpLay(GetCodEmpLay());
  D->SetChaveLay(GetChaveLay());
  D->SetOrdemLay(prOrdemLay != 0 ? prOrdemLay : GetOrdemLancamento());
  D->SetVALORLay(prValor);
  D->SetCSTLay(prCST);
  // The row follows the column SetAjusteIsentasOutras chose, 0 for exempt and 1 for other. If no
  // choice was recorded, LanBCICMSIseOut supplies the number.
  D->SetISEOUTLay(FLancarEmIsenOut == tiIsentas ? 0 : FLancarEmIsenOut == tiOutras ? 1 : LanBCICMSIseOut());
  if (prNaoLancaRepetidos) {
    D->AjustaTIPOISEOUTLay();
    if (D->ExisteRegistro()) return;
  }
  D->SetRegistro();
}

// Works on the stored lines of the header's entry, not on the current record, and leaves the item
// cursor on the last line it visited.
void TImportacaoItemLancamentoEntSai::SetDadosDapiDiferencaValor() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  TDAOFactory* H = GetDAOLancPadrao();
  if (!GetImportacaoIsentasOutrasDapi() || !DapiDaEmpresa() || !I || !H || H->IsEmpty()) return;
  const int wEmp = TDAOFactory::CampoInteiro(H, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(H, "BDCHAVE"_dao);
  // Each line of the entry is reconciled with its own rows.
  for (int wLinha : EntSaiAj::Linhas(I, wEmp, wChave)) {
    I->SetRecNo(wLinha);
    ReconciliaDapiLinha();
  }
}

// Compares the sum of the line's DAPI rows with its exempt plus other amounts and, when they
// differ, deletes the rows and writes them again from the line's columns.
void TImportacaoItemLancamentoEntSai::ReconciliaDapiLinha() {
  TImportacaoIsentasOutrasDapiPadrao* D = GetImportacaoIsentasOutrasDapi();
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const int wEmp = TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao), wChave = TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao),
            wOrdem = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
  const Currency wContab = Moeda("BDVLRCONTAB"_dao), wOutras = Moeda("BDOUTRASICMS"_dao), wIsentas = Moeda("BDISENTASICMS"_dao),
                 wIPI = Moeda("BDVLRIPI"_dao), wST = Moeda("BDVLRST"_dao), wBase = Moeda("BDBASEICMS"_dao),
                 wOutrosImp = Moeda("BDOUTROSIMP"_dao);
  D->InicializaVariaveis();
  D->SetCodEmpLay(wEmp);
  D->SetChaveLay(wChave);
  D->SetOrdemLay(wOrdem);
  // The sum is asked for after company, entry and line are set, because it concerns the rows of
  // that key.
  const Currency wSoma = D->GetSomaDapi();
  // An item whose value adds up with its IPI and ST apart keeps its rows, unless it has neither and
  // its rows declare less than its exempt and other amounts (a taxed line's freight outside its ICMS
  // base, which the line's rows leave out when the line has a base).
  if (!(wContab > Currency())) return;
  if (wContab == wBase + wOutras + wIsentas + wIPI + wST &&
      (wIPI > Currency() || wST > Currency() || !(wSoma < wIsentas + wOutras)))
    return;
  if (wSoma == wIsentas + wOutras) return;
  // Every early return lies above this point, so the old rows are removed only when new ones are
  // about to be worked out.
  D->SetLimpaDadosDapiChaveAtual();
  auto wEscreve = [&](const char* prCST, Currency prValor) {
    if (!(prValor > Currency())) return;
    // The reset clears the key too, so company, entry and line are set again for each row.
    D->InicializaVariaveis();
    D->SetCodEmpLay(wEmp);
    D->SetChaveLay(wChave);
    D->SetOrdemLay(wOrdem);
    D->SetVALORLay(prValor);
    D->SetCSTLay(prCST);
    D->SetISEOUTLay(FLancarEmIsenOut == tiIsentas ? 0 : FLancarEmIsenOut == tiOutras ? 1 : LanBCICMSIseOut());
    D->SetRegistro();
  };
  wEscreve("090", wIPI > Currency() ? wIPI : wOutrosImp);
  wEscreve("060", wST);
  // The last row takes what IPI and ST leave of the amounts. With 40 in other, an IPI of 10 and an
  // ST of 20, the rows are 10, 20 and 10, which add up to 40. If nothing is left, no row is
  // written.
  wEscreve("090", (wIsentas + wOutras) - (wST + wIPI));
}

}  // namespace escrita
