/*
 * Keeps the rate-differential rows of item lines and derives state adjustments (C195 observations
 * with C197 values) from them. In an import the caller fills the _Lay values and SetRegistro
 * validates them, finds the missing rates, merges into or appends a row, and lets
 * LancaAjustesEstado choose codes by state. The managers hand these adjustments to difaliq_c197,
 * whereas LancaC197Aut writes straight into the C195 and C197 objects. FEstado carries the C195
 * manager, the order counters, the adjustment code and the scripts between calls, so the C195
 * manager must be attached before an adjustment is launched.
 */
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"

#include <algorithm>
#include <cmath>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TMOVPADRAODIFALIQ_ {

// Marks a rate or amount that the layout did not supply. Zero cannot serve, because an amount or a
// destination rate of 0 would then look missing.
constexpr double cNaoInformadoDifAliq = -1.0;

// Compared with a tolerance of half a unit in the fourth decimal, so -1.00004 still counts as not
// informed and -1.0001 does not.
bool NaoInformadoDifAliq(double v) { return std::fabs(v - cNaoInformadoDifAliq) < 0.00005; }
double QuatroDifAliq(double v) { return TNumeric_KVT::GetArredonda(v, 4); }
std::string QDifAliq(int v) { return QuotedStr(IntToStr(v)); }

std::unique_ptr<TSQLMGR> ConsultaDifAliq(TComponent* prOwner, const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(prOwner));
  w->CommandText(prSQL);
  return w;
}

}  // namespace uOKA_EMP_TMOVPADRAODIFALIQ_

using namespace uOKA_EMP_TMOVPADRAODIFALIQ_;

// ---- State rules -----------------------------------------------------------------------------------

namespace difaliq_regras {

int CFOPdaNatureza(const std::string& prCodNat) {
  // Punctuation is dropped before the first four digits are taken: "1.551-001" gives 1551. Fewer
  // than four digits give 0, and the cut to four keeps stoi within range.
  std::string w;
  for (char c : prCodNat)
    if (c >= '0' && c <= '9') w += c;
  if (w.size() < 4) return 0;
  return std::stoi(w.substr(0, 4));
}

bool VerificaCFOP(int prCFOP, const std::string& prUF, bool prImportadorSimples, bool prListaRJ,
                  std::string& prCodigo) {
  bool wNaLista;
  // Just the choice of list depends on prListaRJ; the codes assigned below are the same for both
  // lists.
  if (prListaRJ) {
    wNaLista = std::find(std::begin(C_CFOPS_RJ), std::end(C_CFOPS_RJ), prCFOP) != std::end(C_CFOPS_RJ);
  } else {
    wNaLista = prCFOP == 1551 || prCFOP == 1556 || prCFOP == 2206 || prCFOP == 2254 || prCFOP == 2304 ||
               (prCFOP >= 2351 && prCFOP <= 2356) || prCFOP == 2551 || prCFOP == 2556 ||
               (prCFOP >= 2931 && prCFOP <= 2933);
  }
  // On a false result prCodigo keeps whatever it held before, so the caller must look at the
  // result before using the code.
  if (!wNaLista) return false;
  const bool wSC = prUF == "SC";
  // The fallback depends on who asks: the importer passes true and gets SC40000003, the manager
  // passes false and gets SC40000007. CFOP 2353 shows the difference, while 2551 and 2556 have
  // fixed codes.
  const char* wOutro = prImportadorSimples ? "SC40000003" : "SC40000007";
  switch (prCFOP) {
    case 1551: prCodigo = wSC ? "SC40000002" : wOutro; break;
    case 1556: prCodigo = wSC || prImportadorSimples ? "SC40000003" : "SC40000007"; break;
    case 2551: prCodigo = "SC40000002"; break;
    case 2556: prCodigo = "SC40000003"; break;
    default: prCodigo = wOutro; break;
  }
  return true;
}

double TotalItem(TDAOFactory& d, int prOrdem, bool prDaoBanco, const char* prCampo, const std::string& prSomaSQL) {
  TDAOFactory* wPai = d.GetParent();
  const bool wPaiComLinhas = wPai && wPai->RecordCount() > 0;
  const int wEmp = wPaiComLinhas ? wPai->FieldByName("BDCODEMP").AsInteger() : 0;
  const int wChave = wPaiComLinhas ? wPai->FieldByName("BDCHAVE").AsInteger() : 0;
  const bool wImportacao = d.GetTypePost() == tpIntegracao;
  // Rows in memory win over the database for an import, and otherwise when prDaoBanco is false and
  // there are rows. An import never reaches the query, even with no rows at all.
  if (wImportacao || (!prDaoBanco && d.RecordCount() > 0)) {
    Currency wTotal;
    for (d.First(); !d.Eof(); d.Next()) {
      const int wOrdem = d.FieldByName("BDORDEM").AsInteger();
      if (wImportacao) {
        // Order 0 means all items, but just in an import. Rows of several entries can be loaded
        // together there, so the parent's company and key also have to match.
        if (prOrdem != 0 && wOrdem != prOrdem) continue;
        if (wPaiComLinhas && (d.FieldByName("BDCODEMP").AsInteger() != wEmp ||
                              d.FieldByName("BDCHAVE").AsInteger() != wChave))
          continue;
      } else if (wOrdem != prOrdem) {
        continue;
      }
      wTotal += Currency(d.FieldByName(prCampo).AsFloat());
    }
    // The cursor is left on the first row, not where the caller had it.
    d.First();
    return wTotal.ToDouble();
  }
  // Without a parent row there is no company or key to query by, so the total is 0.
  if (!wPaiComLinhas) return 0;
  auto w = ConsultaDifAliq(&d, prSomaSQL + " where BDCODEMP = " + IntToStr(wEmp) + " AND BDCHAVE = " + IntToStr(wChave) +
                            " AND BDORDEM = " + IntToStr(prOrdem));
  return w->Eof() ? 0 : w->FN("BDVLRTOT").AsFloat();
}

std::string CodigoRJ(int prCFOP) {
  auto* i = std::find(std::begin(C_CFOPS_RJ), std::end(C_CFOPS_RJ), prCFOP);
  if (i == std::end(C_CFOPS_RJ)) return "";
  // The position in C_CFOPS_RJ decides the code: the first seven entries give RJ70000002 and the
  // rest RJ70000003. Reordering that array or inserting near its start changes the codes.
  return i - std::begin(C_CFOPS_RJ) < 7 ? "RJ70000002" : "RJ70000003";
}

}  // namespace difaliq_regras

// ---- Data-access class and manager ----------------------------------------------------------------

bool TOKA_EMP_TMOVPADRAODIFALIQ::Inicializa() {
  TDAOFactory::Inicializa();
  return true;
}

bool TOKA_EMP_TMOVPADRAODIFALIQMGR::Inicializa() {
  TOKA_EMP_TMOVPADRAODIFALIQ::Inicializa();
  // The edits, the C195 manager and the import list start out empty; the methods below test these
  // pointers before using them.
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FVLRCONTABMGR = FNOMEEMPRESAMGR = FCODNATMGR = nullptr;
  FEstado.DAOC195 = nullptr;
  FEstado.LimparListaImportacao();
  return true;
}

std::string TOKA_EMP_TMOVPADRAODIFALIQMGR::GetIndexFieldNamesEspecifico() {
  // In an import the order of the differential row joins the index, because one item can have
  // several rows, one per pair of rates.
  return GetTypePost() == tpIntegracao ? "BDCODEMP;BDCHAVE;BDORDEM;BDORDEMDIFALIQ" : "BDCODEMP;BDCHAVE;BDORDEM";
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPADRAODIFALIQ::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  TListaPK wPK = GetObjListaPK();
  // Each key that is zero adds its own warning, so a single row can produce up to four. The first
  // two have separate texts because the common prefix would quote the very number that is missing.
  const int e = GetCODEMP(), k = GetCHAVE(), o = GetORDEM(), d = GetORDEMDIFALIQ();
  if (e == 0)
    prLista->Add_Atencao("Diferencial de alíquota - chave " + QDifAliq(k) + ", ordem " + QDifAliq(d) +
                             ": sem código da empresa informado!",
                         false, &wPK);
  if (k == 0)
    prLista->Add_Atencao("Diferencial de alíquota - empresa " + QDifAliq(e) + ", ordem " + QDifAliq(d) +
                             ": sem código da chave informado!",
                         false, &wPK);
  const std::string wPrefixo = "Diferencial de alíquota - empresa " + QDifAliq(e) + ", chave " + QDifAliq(k);
  if (o == 0) prLista->Add_Atencao(wPrefixo + ": sem código da ordem item informado!", false, &wPK);
  if (d == 0) prLista->Add_Atencao(wPrefixo + ": sem código da ordem informado!", false, &wPK);
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::CarregaDadosItemLancamento(TCustomEdit* prCODEMP, TCustomEdit* prCHAVE,
                                                               TCustomEdit* prORDEM, TCustomEdit* prVLRCONTAB,
                                                               TCustomEdit* prNOMEEMPRESA) {
  // Key and order fall back to "0" when their edit is missing or blank, while company, value and
  // name stay empty.
  auto wTexto = [](TCustomEdit* e, bool prZero) {
    std::string w = e ? Trim(e->Text()) : std::string();
    return w.empty() && prZero ? std::string("0") : w;
  };
  if (prCODEMP) prCODEMP->SetText(wTexto(FCODEMPMGR, false));
  if (prCHAVE) prCHAVE->SetText(wTexto(FCHAVEMGR, true));
  if (prORDEM) prORDEM->SetText(wTexto(FORDEMMGR, true));
  if (prVLRCONTAB) prVLRCONTAB->SetText(wTexto(FVLRCONTABMGR, false));
  if (prNOMEEMPRESA) prNOMEEMPRESA->SetText(wTexto(FNOMEEMPRESAMGR, false));
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::Show(TComponent* prSender) {
  // The screen opens just while the parent entry is being changed; with no parent, or one that is
  // merely being browsed, the call does nothing.
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDifAliqSP", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

double TOKA_EMP_TMOVPADRAODIFALIQMGR::GetTotalVLRDIFENTALIQ(int prOrdem, bool prDaoBanco) {
  return difaliq_regras::TotalItem(*this, prOrdem, prDaoBanco, "BDVLRDIFENTALIQ",
                                   "Select SUM(BDVLRDIFENTALIQ) BDVLRTOT from " + GetTableNamePhysicist());
}

bool TOKA_EMP_TMOVPADRAODIFALIQMGR::VerificaCFOPC197(const std::string& prUF) {
  const int wCFOP = difaliq_regras::CFOPdaNatureza(FCODNATMGR ? FCODNATMGR->Text() : std::string());
  // The code found is kept in FEstado.CodAjusteSC, which LancaC197Aut reads in its SC branch, so
  // this check has to come before that call.
  return difaliq_regras::VerificaCFOP(wCFOP, prUF, false, prUF == "RJ", FEstado.CodAjusteSC);
}

TC197RJ TOKA_EMP_TMOVPADRAODIFALIQMGR::CalcularC197RJ(const std::string& prCodNat, double prAliquota,
                                                      double prValorCalculo) {
  TC197RJ r;
  const std::string wCodigo = difaliq_regras::CodigoRJ(difaliq_regras::CFOPdaNatureza(prCodNat));
  if (wCodigo.empty()) return r;
  // prAliquota is the difference between the rates, of which 2 points are split off as FCP. With 8
  // and a value of 1000 the result is 60 of differential and 20 of FCP, together the full 8%.
  const double wDif = QuatroDifAliq((prAliquota - 2.0) / 100.0 * prValorCalculo);
  const double wFCP = QuatroDifAliq(prValorCalculo * 0.02);
  if (wDif > 0 || wFCP > 0) {
    r.AjusteDifAliq = wCodigo;
    r.AjusteFCP = "RJ70000006";
    r.DifAliq = wDif;
    r.FCP = wFCP;
  }
  return r;
}

double TOKA_EMP_TMOVPADRAODIFALIQMGR::GetValorBCAjustadoMG(double& prVlrDifAjustado, double prVlrBC,
                                                           double prAliqOrigem, double prAliqDestino) {
  // With a missing value or equal rates the base comes back unchanged and prVlrDifAjustado is not
  // written, so the caller must have given it a value.
  if (!(prVlrBC > 0 && prAliqOrigem > 0 && prAliqDestino > 0) || prAliqOrigem == prAliqDestino) return prVlrBC;
  const double fo = QuatroDifAliq(1 - prAliqOrigem / 100.0);
  const double fd = QuatroDifAliq(1 - prAliqDestino / 100.0);
  // Takes the origin tax out of the base and puts the destination tax in. For 1000 with rates 12
  // and 18: 1000 * 0.88 / 0.82 = 1073.17, and the difference is 193.1706 - 120 = 73.17, against 60
  // on the plain base.
  const double wBase = difaliq_c197::Round2(prVlrBC * fo / fd);
  prVlrDifAjustado = difaliq_c197::Round2(QuatroDifAliq(wBase * prAliqDestino / 100.0) - QuatroDifAliq(prVlrBC * prAliqOrigem / 100.0));
  return wBase;
}

TLinhaC197DifAliq TOKA_EMP_TMOVPADRAODIFALIQMGR::LinhaAtual(bool prParaScript) {
  // A copy of the current row's keys and base, so that later cursor moves do not change the values
  // being launched. With no rows the keys are not read and TemLinhas tells the caller so.
  TLinhaC197DifAliq w;
  const bool wTem = RecordCount() > 0;
  w.TemLinhas = wTem;
  if (wTem) {
    w.CodEmp = GetCODEMP();
    w.Chave = GetCHAVE();
    w.Ordem = GetORDEM();
    w.OrdemDif = GetORDEMDIFALIQ();
    w.Base = GetBCDIFENTALIQ();
  }
  // For scripts, keys that are still zero are completed from the parent entry. Its BDORDEM is
  // looked up with FindField because the parent may not have that column.
  if (prParaScript && GetParent() && GetParent()->RecordCount() > 0) {
    if (w.Chave == 0) w.Chave = GetParent()->FieldByName("BDCHAVE").AsInteger();
    if (w.Ordem == 0)
      if (TField* f = GetParent()->FindField("BDORDEM")) w.Ordem = f->AsInteger();
    if (w.CodEmp == 0) w.CodEmp = GetParent()->FieldByName("BDCODEMP").AsInteger();
  }
  // Set last, so that it carries the order after the parent's value may have replaced a zero.
  w.Fonte = IntToStr(w.Ordem);
  return w;
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::LancaC197AutIMP(const std::string& prSigla, double prValor,
                                                    const std::string& prCodAjuste, int prTipo, double prBaseCalculo) {
  TLinhaC197DifAliq w = LinhaAtual(false);
  // A base of 0 means "use the base of the current row"; the RJ and SP calls of the importer rely
  // on this.
  difaliq_c197::LancaC197AutIMP(FEstado, w, prSigla, prValor, prCodAjuste, prTipo,
                                prBaseCalculo > 0 ? prBaseCalculo : w.Base);
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::LancaC197LanManual(const std::string& prSigla, double prValor,
                                                       const std::string& prCodAjuste, int prTipo,
                                                       double prBaseCalculo) {
  // Differs from the import variant in asking for keys completed from the parent, since a manual
  // entry may be launched before its row has them.
  TLinhaC197DifAliq w = LinhaAtual(true);
  difaliq_c197::LancaC197LanManual(FEstado, w, prSigla, prValor, prCodAjuste, prTipo,
                                   prBaseCalculo > 0 ? prBaseCalculo : w.Base);
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador) {
  difaliq_c197::LimpaScripts(FEstado.Scripts, prMarcador);
}

void TOKA_EMP_TMOVPADRAODIFALIQMGR::LancaC197Aut(const std::string& prSigla, double prValor,
                                                 const std::string& prCodAjuste) {
  TOKA_EMP_TC195PADRAOMGR* c195 = FEstado.DAOC195;
  if (!c195) return;
  Toka_emp_tc197PadraoMGR* c197 = c195->GetDAOOutrasObrigacoesTributaveis();
  TDAOFactory* wTol = c195->GetTOL_OKA_EMP_TC195();
  if (!c197) return;
  // Taken before any search below. Note that prValor is not used in every branch: several write
  // the row's own stored differential instead.
  const TLinhaC197DifAliq L = LinhaAtual(false);
  const Variant wEmp(L.CodEmp), wChave(L.Chave);
  const double wBaseLinha = L.Base, wValorLinha = L.TemLinhas ? GetVLRDIFENTALIQ() : 0;
  // Evaluated at each use because the observation cursor moves between the steps; 0 stands for no
  // observation.
  auto wTipoAtual = [&]() { return c195->RecordCount() > 0 ? c195->GetCODTIPO() : 0; };

  // 1. Observation order after the stored observations.
  FEstado.OrdemC195 = 1;
  // With two stored observations, nothing pending and the current one not of type 143, the next
  // observation gets order 3 and the adjustments under it are numbered from the start again.
  if (c195->RecordCount() > 0 && wTipoAtual() != 143 && c195->GetQtdPendentes() == 0) {
    FEstado.OrdemC195 = c195->RecordCount() + 1;
    FEstado.OrdemC197 = 0;
  }
  // 2. The adjustments and the links shown under the observation.
  const auto& wFilhos = c195->GetAggregates();
  if (wFilhos.empty()) {
    c195->AddAggregateDAO(c197);
    c197->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEMOBS");
    if (wTol) {
      c195->AddAggregateDAO(wTol);
      wTol->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEMOBS");
    }
  } else if (wFilhos.size() == 1 && SameText(wFilhos[0]->ClassName(), "Toka_emp_tc197entMGR") && wTol) {
    // Here the adjustments were already attached but the links were not, so just the links are
    // added; attaching both again would duplicate the first.
    c195->AddAggregateDAO(wTol);
    wTol->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEMOBS");
  }
  // 3. The adjustment key.
  const int A = difaliq_c197::ChaveAjuste(FEstado, prSigla, prCodAjuste);
  // Without a key for the code there is nothing to post, and observations and links are left
  // alone.
  if (A == 0) return;
  // 4. An adjustment typed by hand with the same code is left alone.
  if (c197->SearchKey("BDCODEMP;BDCHAVE;BDCODAJU", {wEmp, wChave, Variant(A)}) && !c197->GetAjuAut() &&
      wTipoAtual() != 143 && wTipoAtual() != 147)
    return;
  // 5. An automatic adjustment of this entry to add into.
  bool wTomado = false;
  for (c197->First(); !c197->Eof(); c197->Next()) {
    if (c197->GetCODEMP() == L.CodEmp && c197->GetCHAVE() == L.Chave && c197->GetCODAJU() != A) continue;
    if (c195->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {wEmp, wChave, Variant(c197->GetORDEMOBS())}) &&
        c195->GetCODTIPO() != 142) {
      wTomado = true;
      break;
    }
  }
  // Step 7 reads the type and order of the current observation, so the cursor must stand on the
  // last one after the searches above.
  c195->Last();
  auto wVinculo = [&](int prOrdemObs) { difaliq_c197::AcrescentaVinculo(wTol, L, prOrdemObs, 0); };
  auto wObservacao = [&](int prOrdem) {
    c195->Append();
    c195->SetCODEMP(L.CodEmp);
    c195->SetCHAVE(L.Chave);
    c195->SetORDEMOBS(prOrdem);
    c195->SetCODOBS(c195->GetChaveOBS(IntToStr(L.CodEmp), false));
    // Type 143 is how later calls recognise an observation made here and put further adjustments
    // under it.
    c195->SetCODTIPO(143);
    c195->Post();
  };
  auto wAjuste = [&](int prCodAju, bool prBase, double prValorAjuste) {
    c197->Append();
    c197->SetCODEMP(L.CodEmp);
    c197->SetCHAVE(L.Chave);
    c197->SetORDEMOBS(FEstado.OrdemC195);
    c197->SetORDEMOUTOBR(FEstado.OrdemC197);
    c197->SetCODAJU(prCodAju);
    // For SP the base is left unset and just the tax value is written.
    if (prBase) c197->SetBICMS(wBaseLinha);
    c197->SetVLRICMS(prValorAjuste);
    c197->Post();
  };
  if (wTomado) {
    // 6. Added into the adjustment found.
    c197->Edit();
    // SP adds the amount passed in. Other states add the row's base and stored differential: an
    // adjustment of 500 and 30 joined by a row of 1000 and 60 becomes 1500 and 90.
    if (prSigla == "SP") {
      c197->SetVLRICMS(c197->GetVLRICMS() + prValor);
    } else {
      c197->SetBICMS(c197->GetBICMS() + wBaseLinha);
      c197->SetVLRICMS(c197->GetVLRICMS() + wValorLinha);
    }
    c197->Post();
    // The link points to the observation of the adjustment that was found, which need not be the
    // one in FEstado.OrdemC195.
    wVinculo(c197->GetORDEMOBS());
    return;
  }
  // 7. A new adjustment.
  const bool wC195Vazio = c195->RecordCount() == 0;
  if (!wC195Vazio && wTipoAtual() != 143 && wTipoAtual() != 147 && c197->RecordCount() > 0 &&
      c197->GetCODAJU() == A)
    return;
  // A last observation of type 143 is reused with its own order. Any other type leads to the next
  // number: after order 3 the new one is 4.
  if (!wC195Vazio) FEstado.OrdemC195 = wTipoAtual() == 143 ? c195->GetORDEMOBS() : c195->GetORDEMOBS() + 1;
  ++FEstado.OrdemC197;
  if (wC195Vazio || wTipoAtual() == 143) {
    // The first adjustment always opens an observation; later ones do so just when no observation
    // with that order exists yet.
    if (!(FEstado.OrdemC197 != 1 &&
          c195->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {wEmp, wChave, Variant(FEstado.OrdemC195)})))
      wObservacao(FEstado.OrdemC195);
    wVinculo(FEstado.OrdemC195);
    if (prSigla == "SP")
      wAjuste(A, false, prValor);
    else
      wAjuste(A, true, wValorLinha);
  } else if (prSigla == "SC") {
    wObservacao(FEstado.OrdemC195);
    // The code comes from FEstado.CodAjusteSC and not from the key A found in step 3.
    wAjuste(c195->GetCodAju(FEstado.CodAjusteSC), true, wValorLinha);
    // Marks the adjustment as automatic, so that step 4 of a later call does not mistake it for
    // one typed by hand.
    c197->SetAjuAut(true);
    wVinculo(FEstado.OrdemC195);
  } else {
    // The observation and its link are created just when the last observation belongs to this
    // entry; the adjustment is written in either case.
    if (c195->GetCODEMP() == L.CodEmp && c195->GetCHAVE() == L.Chave) {
      wObservacao(FEstado.OrdemC195);
      wVinculo(FEstado.OrdemC195);
    }
    wAjuste(A, false, prValor);
  }
}

// ---- Incoming and outgoing managers ----------------------------------------------------------------

namespace uOKA_EMP_TMOVPADRAODIFALIQ_ {

template <class T>
T* CriaDifAliq(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHuge, const std::string& prTabela) {
  // Shared by the incoming and outgoing managers, which differ in class and table. Outside an
  // import the rows are of type tpMemory rather than tied to the table.
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, "BDORDEMDIFALIQ");
  if (prHuge) w->ConfiguraHugeFileForTpIntegracao(2000);
  w->SetFieldsContainerName("FCDifAliqProd");
  return w;
}

}  // namespace uOKA_EMP_TMOVPADRAODIFALIQ_

TOKA_EMP_TMOVENTDIFALIQMGR* TOKA_EMP_TMOVENTDIFALIQMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  return CriaDifAliq<TOKA_EMP_TMOVENTDIFALIQMGR>(prOwner, prCad, prIntegracao, false, "OKA_EMP_TMOVENTDIFALIQ");
}

TOKA_EMP_TMOVSAIDIFALIQMGR* TOKA_EMP_TMOVSAIDIFALIQMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao, bool prHugeFileForTpIntegracao) {
  // The large-file option takes effect just together with an import; asked for on its own it is
  // ignored.
  return CriaDifAliq<TOKA_EMP_TMOVSAIDIFALIQMGR>(prOwner, prCad, prIntegracao,
                                                 prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TMOVSAIDIFALIQ");
}

void TOKA_EMP_TMOVENTDIFALIQMGR::DeleteTodasAntecipacao(TDAOFactory* prDAO, int prCodEmp, int prOrdem,
                                                        int prChave) {
  if (!prDAO) return;
  prDAO->First();
  while (!prDAO->Eof()) {
    if (prDAO->FieldByName("BDCODEMP").AsInteger() == prCodEmp && prDAO->FieldByName("BDCHAVE").AsInteger() == prChave &&
        prDAO->FieldByName("BDORDEM").AsInteger() == prOrdem)
      prDAO->Delete();
    else
      prDAO->Next();
  }
}

// ---- Importer --------------------------------------------------------------------------------------

TImportacaoDifAliqPadrao::TImportacaoDifAliqPadrao(TComponent* prOwner) : FOwner(prOwner) { InicializaVariaveis(); }

TImportacaoDifAliqPadrao::~TImportacaoDifAliqPadrao() {
  // Just lets go of the two managers; they are not deleted here, so whoever supplied them remains
  // responsible for them.
  DAODifAliq = nullptr;
  OKA_EMP_TC195DAO = nullptr;
}

void TImportacaoDifAliqPadrao::InicializaVariaveis() {
  // Integer keys start at -1 and rates and amounts at the not-informed mark, so that 0 can count
  // as a supplied value. FListaOrdens and FListaNaturezas are not cleared: numbering continues and
  // looked-up natures stay cached.
  CODUFTer = 0;
  TipoDifAliq = -1;
  CODEMP_Lay = CHAVE_Lay = ORDEM_Lay = ORDEMDIFALIQ_Lay = -1;
  BCDIFENTALIQ_Lay = VLRITEMDIFENTALIQ_Lay = ALIQORIDIFENTALIQ_Lay = ALIQDESDIFENTALIQ_Lay = VLRDIFENTALIQ_Lay =
      cNaoInformadoDifAliq;
  FCodAjusteSC.clear();
  SiglaUF.clear();
  CodConfSped = 0;
  UFTER_LAY.clear();
  ImpPadraoKVT = false;
  IsAltCFOPGridImp = false;
}

bool TImportacaoDifAliqPadrao::CamposChavesPreenchidos(bool prMostraMsg) {
  const char* wMsg = nullptr;
  // Just the first missing field is reported. Company, key and order accept 0, whereas the state
  // of the other party must be above 0. SetRegistro asks without messages and skips the row
  // silently.
  if (CODEMP_Lay <= -1)
    wMsg = "Faltou setar o código da empresa na importação do diferencial de alíquota!";
  else if (CHAVE_Lay <= -1)
    wMsg = "Faltou setar o código da chave na importação do diferencial de alíquota!";
  else if (ORDEM_Lay <= -1)
    wMsg = "Faltou setar o código da ordem diferencial de alíquota na importação do diferencial de alíquota!";
  else if (CODUFTer <= 0)
    wMsg = "Faltou setar o CNPJTER do diferencial de alíquota na importação do diferencial de alíquota!";
  if (!wMsg) return true;
  if (prMostraMsg) DlgWarOk(wMsg);
  return false;
}

double TImportacaoDifAliqPadrao::GetValorParaCalculo() const {
  // Type 0 takes the item value and type 1 the base. Another type, including the initial -1, gives
  // 0, which SetRegistro treats as incomplete.
  if (TipoDifAliq == 0) return VLRITEMDIFENTALIQ_Lay;
  if (TipoDifAliq == 1) return BCDIFENTALIQ_Lay;
  return 0;
}

bool TImportacaoDifAliqPadrao::CFOPLancaDiferencialAliquota(const std::string& prCodNat) {
  // The nature is reduced to a number, so "01551" and "1551" share one cache entry, and text that
  // is not a number is refused.
  const int wCod = StrToIntDef(Trim(prCodNat), -1);
  if (wCod < 0) return false;
  const std::string wChave = IntToStr(wCod);
  auto i = FListaNaturezas.find(wChave);
  if (i != FListaNaturezas.end()) return i->second;
  auto w = ConsultaDifAliq(FOwner, "SELECT BDCODNAT, BDLANDIFALIQNAT FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + wChave);
  // An unknown nature is not cached, so it is looked up again the next time; found ones, whether
  // true or false, are answered from the map.
  if (w->Eof()) return false;
  const bool wLanca = w->FN("BDLANDIFALIQNAT").AsBoolean();
  FListaNaturezas[wChave] = wLanca;
  return wLanca;
}

bool TImportacaoDifAliqPadrao::GetAliquotaDestino() {
  // A rate supplied by the layout is kept and no query runs, in which case FCodUFEmpresa is not
  // updated either. Otherwise the internal rate of the company's state is used.
  if (NaoInformadoDifAliq(ALIQDESDIFENTALIQ_Lay)) {
    auto w = ConsultaDifAliq(FOwner,
                      "SELECT emp.BDCODEMP, uf.BDCODUF, uf.BDSIGLAUF, uf.BDALIQINT FROM VW_EMPRESAS_REF_ATUAL emp "
                      "JOIN TCIDADE cid on (cid.BDCODCID = emp.BDCODCID) JOIN TUF uf on (uf.BDCODUF = cid.BDCODUF) "
                      "WHERE emp.BDCODEMP = " +
                          IntToStr(CODEMP_Lay));
    if (w->Eof() || w->FN("BDALIQINT").IsNull()) {
      ALIQDESDIFENTALIQ_Lay = cNaoInformadoDifAliq;
    } else {
      ALIQDESDIFENTALIQ_Lay = w->FN("BDALIQINT").AsFloat();
      FCodUFEmpresa = w->FN("BDCODUF").AsInteger();
    }
  }
  return !NaoInformadoDifAliq(ALIQDESDIFENTALIQ_Lay);
}

bool TImportacaoDifAliqPadrao::GetAliquotaOrigem() {
  // The four percent flag overrides even a rate given by the layout. Unlike the destination, an
  // origin rate of 0 also counts as missing.
  if (IsDifAliqQuatroPorc) ALIQORIDIFENTALIQ_Lay = 4.0;
  if (NaoInformadoDifAliq(ALIQORIDIFENTALIQ_Lay) || ALIQORIDIFENTALIQ_Lay == 0) {
    const std::string c = Trim(CSTICMS_Lay);
    const bool wDigitos = !c.empty() && std::all_of(c.begin(), c.end(), [](char x) { return x >= '0' && x <= '9'; });
    const bool wSimples = c == "101" || c == "102" || c == "103" || c == "201" || c == "202" || c == "203";
    // Codes starting with 1, 2, 6 or 7 take 4 percent, except the six listed above that merely
    // share the first digit: "100" gives 4, while "102" goes to the table of state pairs.
    if (wDigitos && (c[0] == '1' || c[0] == '2' || c[0] == '6' || c[0] == '7') && !wSimples) {
      ALIQORIDIFENTALIQ_Lay = 4.0;
    } else {
      auto w = ConsultaDifAliq(FOwner,
                        "SELECT * FROM TUF_ALIQEXT WHERE BDCODUF = (SELECT FIRST 1 cid.BDCODUF FROM "
                        "VW_EMPRESAS_REF_ATUAL emp JOIN TCIDADE cid ON (cid.BDCODCID = emp.BDCODCID) WHERE "
                        "emp.BDCODEMP = " +
                            IntToStr(CODEMP_Lay) + ") AND BDCODUFDEST = " + IntToStr(CODUFTer));
      ALIQORIDIFENTALIQ_Lay =
          w->Eof() || w->FN("BDALIQ_ORIGEM").IsNull() ? cNaoInformadoDifAliq : w->FN("BDALIQ_ORIGEM").AsFloat();
    }
  }
  return !NaoInformadoDifAliq(ALIQORIDIFENTALIQ_Lay);
}

int TImportacaoDifAliqPadrao::GetOrdemDiferencialAliquota() {
  // Counts from 1 within each key and item. The separator keeps key 1 with item 23 apart from key
  // 12 with item 3.
  return ++FListaOrdens[IntToStr(CHAVE_Lay) + "|" + IntToStr(ORDEM_Lay)];
}

double TImportacaoDifAliqPadrao::CalculaDiferencialAliquota() {
  // Uses the base of the row the cursor stands on, not the layout value, and 0 when there are no
  // rows. A base of 1000 with rates 18 and 12 gives 60.
  const double wBase = DAODifAliq && DAODifAliq->RecordCount() > 0 ? DAODifAliq->GetBCDIFENTALIQ() : 0;
  return difaliq_c197::Round2(wBase * (ALIQDESDIFENTALIQ_Lay - ALIQORIDIFENTALIQ_Lay) / 100.0);
}

bool TImportacaoDifAliqPadrao::VerificaCFOPC197() {
  return difaliq_regras::VerificaCFOP(difaliq_regras::CFOPdaNatureza(CODNAT_Lay), SiglaUF, true, false,
                                      FCodAjusteSC);
}

void TImportacaoDifAliqPadrao::SetRegistro(bool prGerarC197Automatico) {
  // A row is ignored without a message when no manager is attached, the nature does not launch a
  // differential or a key is missing.
  if (!DAODifAliq || !CFOPLancaDiferencialAliquota(CODNAT_Lay) || !CamposChavesPreenchidos(false)) return;
  TOKA_EMP_TMOVPADRAODIFALIQMGR* d = DAODifAliq;
  const double V = GetValorParaCalculo();
  // Both rates are established even when the value is missing (the destination gives the company's state).
  const bool wDestino = GetAliquotaDestino();
  const bool wOrigem = GetAliquotaOrigem();
  const bool wIncompleto =
      !(V > 0) || !wDestino || !wOrigem || ALIQDESDIFENTALIQ_Lay == ALIQORIDIFENTALIQ_Lay;
  if (wIncompleto) {
    // Just the ImpPadraoKVT import can go on without a full calculation, and then it needs a ready
    // differential. The rates are reset so that the row does not show rates that did not produce
    // its value.
    if (!ImpPadraoKVT) return;
    ALIQORIDIFENTALIQ_Lay = ALIQDESDIFENTALIQ_Lay = cNaoInformadoDifAliq;
    if (!(VLRDIFENTALIQ_Lay > 0)) return;
  }
  const bool wRatesDadas = !NaoInformadoDifAliq(ALIQORIDIFENTALIQ_Lay) && !NaoInformadoDifAliq(ALIQDESDIFENTALIQ_Lay);
  // A new entry key means the previous entry is finished, so the import list is emptied before the
  // adjustments of the next one.
  if (d->RecordCount() > 0 && d->GetCHAVE() != CHAVE_Lay) d->LimparListaImportacao();

  const double wCalculado = wRatesDadas ? CalculaDiferencialAliquota() : 0;
  const bool wValorLayout = ImpPadraoKVT && !(wCalculado > 0) && VLRDIFENTALIQ_Lay > 0;
  bool wAchou;
  // A row is normally found by item and both rates, which gives an item one row per pair of rates.
  // When the value comes from the layout there may be no rates to search by, so the item alone
  // identifies it.
  if (ImpPadraoKVT && !(wCalculado > 0))
    wAchou = d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(CODEMP_Lay), Variant(CHAVE_Lay), Variant(ORDEM_Lay)});
  else
    wAchou = d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDALIQORIDIFENTALIQ;BDALIQDESDIFENTALIQ",
                          {Variant(CODEMP_Lay), Variant(CHAVE_Lay), Variant(ORDEM_Lay),
                           Variant(ALIQORIDIFENTALIQ_Lay), Variant(ALIQDESDIFENTALIQ_Lay)});
  // Recalculated from the accumulated base instead of adding rounded parts. Two bases of 0.10 at 6
  // points give 0.01 on 0.20, where adding them separately would give 0.02.
  auto wDif = [&]() { return difaliq_c197::Round2(d->GetBCDIFENTALIQ() * (ALIQDESDIFENTALIQ_Lay - ALIQORIDIFENTALIQ_Lay) / 100.0); };
  if (wAchou) {
    d->Edit();
    // The base has to be increased first, because the recalculation below reads it back from the
    // row.
    if (V > 0) d->SetBCDIFENTALIQ(d->GetBCDIFENTALIQ() + V);
    if (wValorLayout)
      d->SetVLRDIFENTALIQ(d->GetVLRDIFENTALIQ() + VLRDIFENTALIQ_Lay);
    else
      d->SetVLRDIFENTALIQ(wDif());
  } else {
    d->Append();
    if (d->GetHugeFileForTpIntegracao()) d->SetSESSAO(d->GetSessaoImp());
    d->SetCODEMP(CODEMP_Lay);
    d->SetCHAVE(CHAVE_Lay);
    d->SetORDEM(ORDEM_Lay);
    // The number is drawn just for a new row, so merging into an existing one leaves no gaps.
    d->SetORDEMDIFALIQ(GetOrdemDiferencialAliquota());
    if (V > 0) d->SetBCDIFENTALIQ(V);
    if (wRatesDadas && d->GetBCDIFENTALIQ() > 0) {
      d->SetALIQORIDIFENTALIQ(ALIQORIDIFENTALIQ_Lay);
      d->SetALIQDESDIFENTALIQ(ALIQDESDIFENTALIQ_Lay);
    }
    d->SetVLRDIFENTALIQ(wValorLayout ? VLRDIFENTALIQ_Lay : wDif());
  }
  // Posted before the adjustments, which read base and rates from the current row.
  d->Post();
  if (prGerarC197Automatico) LancaAjustesEstado();
}

void TImportacaoDifAliqPadrao::LancarC197AutRJ() {
  const double V = GetValorParaCalculo();
  // Passes the difference of the rates, as CalcularC197RJ expects: 20 and 12 give 8. An empty code
  // means the CFOP is not in the RJ list, and then neither adjustment is launched.
  TC197RJ r = DAODifAliq->CalcularC197RJ(CODNAT_Lay, ALIQDESDIFENTALIQ_Lay - ALIQORIDIFENTALIQ_Lay, V);
  if (r.AjusteDifAliq.empty()) return;
  DAODifAliq->LancaC197AutIMP(SiglaUF, r.DifAliq, r.AjusteDifAliq, 142, 0);
  DAODifAliq->LancaC197AutIMP(SiglaUF, r.FCP, r.AjusteFCP, 142, 0);
}

void TImportacaoDifAliqPadrao::LancaAjustesEstado() {
  if (!OKA_EMP_TC195DAO || !DAODifAliq) return;
  const double V = GetValorParaCalculo();
  const double o = ALIQORIDIFENTALIQ_Lay, d = ALIQDESDIFENTALIQ_Lay;
  const bool wParticipa = SiglaUF == "SC" || SiglaUF == "RJ" || (SiglaUF == "MG" && IsAltCFOPGridImp);
  // VerificaCFOPC197 also fills FCodAjusteSC, which is why the code is copied after this test. An
  // RJ item must pass this list and then the RJ list as well.
  if (wParticipa && CodConfSped > 0 && VerificaCFOPC197()) {
    // A C195 manager that is already attached is kept.
    if (!DAODifAliq->GetDAOC195()) DAODifAliq->SetDAOC195(OKA_EMP_TC195DAO);
    std::string wCodigo = FCodAjusteSC;
    if (SiglaUF == "MG") wCodigo = "MG70000001";
    if (SiglaUF == "RJ")
      LancarC197AutRJ();
    else
      DAODifAliq->LancaC197AutIMP(SiglaUF, V * (d - o) / 100.0, wCodigo, 142, V);
    return;
  }
  if (SiglaUF == "SP" && CodConfSped >= 1) {
    // SP declares both full amounts instead of the net: a value of 1000 with rates 12 and 18 gives
    // a credit of 120 and a debit of 180. The rates come from the posted row, and there is no CFOP
    // test.
    const double wCredito = V * DAODifAliq->GetALIQORIDIFENTALIQ() / 100.0;
    const double wDebito = V * DAODifAliq->GetALIQDESDIFENTALIQ() / 100.0;
    if (wCredito > 0 || wDebito > 0) {
      if (!DAODifAliq->GetDAOC195()) DAODifAliq->SetDAOC195(OKA_EMP_TC195DAO);
      DAODifAliq->LancaC197AutIMP(SiglaUF, wDebito, "SP40090207", 142, 0);
      DAODifAliq->LancaC197AutIMP(SiglaUF, wCredito, "SP10090718", 142, 0);
    }
    return;
  }
  // Reached by MG when no adjustment was launched above; the C195 manager is attached all the
  // same, so it is available to later calls.
  if (SiglaUF == "MG" && CodConfSped > 0 && !DAODifAliq->GetDAOC195()) DAODifAliq->SetDAOC195(OKA_EMP_TC195DAO);
}

}  // namespace escrita
