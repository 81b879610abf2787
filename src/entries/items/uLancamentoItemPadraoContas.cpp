// Accounts of the on-line postings of item lines: the formula of each posting kind, the nature's
// and the withholdings' account lists, the missing-account errors and the related natures.

#include <algorithm>
#include <string>

#include "core/uClasses_YK.h"
#include "core/uUtil_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemPadraoContas_ {
// A null column reads as 0, which the plan checks below take as no plan. Where null and 0 must
// differ, as in the validity bounds, the caller tests for null separately.
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// For these kinds GetContas turns FBuscaTitulo off during the lookup, so the configuration comes
// back without its title key and classification.
bool SemTitulo(TTipoOnlineNat prTipo) {
  switch (prTipo) {
    case ttoDifAliq:
    case ttoFCPDEST:
    case ttoDIFALDEST:
    case ttoDIFALREM:
    case ttoDESCNAT:
    case ttoAntecipacao:
      return true;
    default:
      return false;
  }
}

// Kinds whose missing accounts are not reported.
bool SemAvisoContas(TTipoOnlineNat prTipo) {
  switch (prTipo) {
    case ttoDESC:
    case ttoDifAliq:
    case ttoFCPDEST:
    case ttoDIFALDEST:
    case ttoDIFALREM:
    case ttoDESCNAT:
    case ttoICMSFCPST:
    case ttoCREDPRESUMIDO:
    case ttoAntecipacao:
    case ttoVLRICMSCONC:
    case ttoICMSFCPOP:
    case ttoIVAMVA:
    case ttoOUTRASRET:
      return true;
    default:
      return false;
  }
}
}  // namespace uLancamentoItemPadraoContas_

// Loads the integration kinds and the two plans that hold for a company at a date. The lookups
// below take the on-line plan from FTipoIntImp, and until it is loaded they work with plan 0 and
// find nothing.
void TLancamentoItemPadraoMGR::CarregaTipoIntImp(int prCodEmp, TDateTime prData) {
  using uLancamentoItemPadraoContas_::Inteiro;
  const int wRef = DateToRef(prData);
  // During an import the result is kept by company and reference, so later items of the same pair
  // cost no read. FTipoIntImp gets its own copy, and the kept entry stays as it was read.
  if (Importando()) {
    if (auto it = FTiposLidos.find({prCodEmp, wRef}); it != FTiposLidos.end()) {
      FTipoIntImp = std::make_unique<TTipoIntImp>(it->second.Tipos);
      FCodPlaPadrao = it->second.PlaPadrao;
      FCodHistPlano = it->second.Hist;
      return;
    }
  }
  auto wTipos = std::make_unique<TTipoIntImp>(TContabilizacaoMGR::LeTipoIntImp(Conexao(), prCodEmp, wRef));
  // The standard account plan and the history plan of the company's registration at the reference.
  TTextoSQL r("select first 1 BDCODPLAPADRAO, BDCODHIST from TEMPRESAS_REF where BDCODEMP = ");
  r << prCodEmp;
  // Takes the latest registration not after the reference: with rows at 10 and 20, a reference of
  // 15 gives the row at 10. A reference of 0 sets no limit and gives the newest row.
  if (wRef > 0) r << " and BDREFEMP <= " << wRef;
  r << " order by BDREFEMP desc";
  const auto wRefEmp = Conexao().ConsultaSQL(r.Texto());
  FCodPlaPadrao = wRefEmp.empty() ? 0 : Inteiro(wRefEmp[0][0]);
  FCodHistPlano = wRefEmp.empty() ? 0 : Inteiro(wRefEmp[0][1]);
  // Must come before the move below, which leaves wTipos empty.
  if (Importando()) FTiposLidos[{prCodEmp, wRef}] = {*wTipos, FCodPlaPadrao, FCodHistPlano};
  FTipoIntImp = std::move(wTipos);
}

// Returns a configuration even when none is found: the formula fields are filled, and the accounts
// stay as the structure starts them. Callers that must know whether the formula exists use
// ProcuraContaItem, whose result is ignored here.
TConf_Online_Lista TLancamentoItemPadraoMGR::getConfiguracao(const std::string& prFormula, int /*prCodigoBusca*/,
                                                            TDateTime prData) {
  TConf_Online_Lista c;
  c.wFormula = prFormula;
  c.wFormulaBusca = prFormula;
  const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0;
  ProcuraContaItem(wPlano, prFormula, DateToRef(prData), c);
  // The lookup fills the title fields along with the accounts, so they can be cleared only after
  // it.
  if (!FBuscaTitulo) {
    c.wChaveConfig = 0;
    c.wClassifTitulo.clear();
  }
  return c;
}

// Tells whether the preload covers a formula, not whether the formula has an account. A covered
// formula missing from FContasCarregadas is known to be unconfigured and needs no read.
bool TLancamentoItemPadraoMGR::ContasCarregadas(const std::string& prFormula) const {
  if (FPlanoContasCarregadas <= 0 || prFormula.empty()) return false;
  const std::string f = UpperCase(prFormula);
  for (const std::string& p : FPrefixosCarregados)
    if (f.compare(0, p.size(), p) == 0) return true;
  // A nature's formula ends with the nature between parentheses: NATVLAN(5102000).
  const size_t wAbre = f.rfind('(');
  // Rejects a formula without a closing parenthesis at its end or with nothing inside: in
  // NATVLAN() the parenthesis is at 7, and 7 + 2 reaches the length of 9.
  if (wAbre == std::string::npos || f.back() != ')' || wAbre + 2 >= f.size()) return false;
  const std::string wNat = f.substr(wAbre + 1, f.size() - wAbre - 2);
  // Nine digits at most keep std::stoi within the range of int, and the digit test keeps it from
  // throwing.
  if (wNat.size() > 9 || wNat.find_first_not_of("0123456789") != std::string::npos) return false;
  return FNaturezasCarregadas.count(std::stoi(wNat)) > 0;
}

// Answers from one of three sources: the preloaded accounts when plan and formula are covered, the
// run's own cache when re-accounting, or else a direct read. prContas is filled only on a match,
// so a caller's defaults survive a miss.
bool TLancamentoItemPadraoMGR::ProcuraContaItem(int prPlano, const std::string& prFormula, int prReferencia,
                                                TConf_Online_Lista& prContas) {
  if (prFormula.empty() || prPlano <= 0) return false;
  if (prPlano != FPlanoContasCarregadas || !ContasCarregadas(prFormula)) {
    if (!FRecontabilizando) return ProcuraContaOnline(Conexao(), prPlano, prFormula, prReferencia, prContas);
    // A run reads each configuration once and answers it as the read does.
    const std::string wChave =
        std::to_string(prPlano) + "|" + std::to_string(prReferencia) + "|" + UpperCase(prFormula);
    // The reference is part of the key because the same formula can have different accounts in
    // different periods. Misses are kept too, as an empty entry, so an unconfigured formula is
    // also read just once.
    auto it = FContasRecontabilizacao.find(wChave);
    if (it == FContasRecontabilizacao.end())
      it = FContasRecontabilizacao.emplace(wChave, LeContaOnline(Conexao(), prPlano, prFormula, prReferencia)).first;
    if (!it->second) return false;
    LeLinhaContaOnline(*it->second, prContas);
    return true;
  }
  // The lowest key valid at the reference, as the read answers.
  auto it = FContasCarregadas.find(UpperCase(prFormula));
  if (it == FContasCarregadas.end()) return false;
  for (const TContaCarregada& c : it->second) {
    // Both bounds are inclusive, and a null bound leaves that side open: with 100 to 200,
    // references 100 and 200 match and 201 does not.
    if (!c.Ativa || (c.TemRefIni && c.RefIni > prReferencia) || (c.TemRefFim && c.RefFim < prReferencia)) continue;
    // Read as the lookup reads its row.
    LeLinhaContaOnline(c.Linha, prContas);
    return true;
  }
  return false;
}

// Replaces the preload for the current plan. A formula is covered when it starts with one of the
// prefixes or ends with a nature of one of the classifications.
void TLancamentoItemPadraoMGR::CarregaContasNaturezas(const std::vector<std::string>& prClassificacoes,
                                                      const std::vector<std::string>& prPrefixos) {
  using uLancamentoItemPadraoContas_::Inteiro;
  // Cleared before the plan is checked, so that leaving early means no preload and lookups go back
  // to reading. Accounts of an earlier plan must not remain.
  FPlanoContasCarregadas = 0;
  FNaturezasCarregadas.clear();
  FPrefixosCarregados.clear();
  FContasCarregadas.clear();
  const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0;
  if (wPlano <= 0) return;
  // The natures of the classifications.
  std::vector<std::string> wClassif;
  // Blank and repeated classifications are dropped. If none remains, the nature query is skipped,
  // since an empty list between its parentheses would not be valid SQL, and only the prefixes
  // count.
  for (const std::string& c : prClassificacoes)
    if (!Trim(c).empty() && std::find(wClassif.begin(), wClassif.end(), Trim(c)) == wClassif.end())
      wClassif.push_back(Trim(c));
  if (!wClassif.empty()) {
    TTextoSQL n("select BDCODNAT from OKA_BASE_TNATOP where BDCLASSIFICACAO in (");
    for (size_t i = 0; i < wClassif.size(); ++i) {
      if (i) n << ", ";
      n.Literal(wClassif[i]);
    }
    n << ")";
    for (const auto& l : Conexao().ConsultaSQL(n.Texto())) FNaturezasCarregadas.insert(Inteiro(l[0]));
  }
  for (const std::string& p : prPrefixos)
    if (!p.empty()) FPrefixosCarregados.push_back(UpperCase(p));
  // One read: every configuration of the plan; those the preload covers are kept.
  constexpr size_t wN = 12;  // columns of kColunasContaOnline
  TTextoSQL w("select ");
  w << TTextoSQL::TTrecho(kColunasContaOnline)
    << ", BDFORMULA, BDATIVA, BDREFINI, BDREFFIM from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = " << wPlano
    << " order by BDCHAVE";
  // Has to be set before the loop: ContasCarregadas answers false while the plan is 0, and every
  // row would be skipped.
  FPlanoContasCarregadas = wPlano;
  for (auto& l : Conexao().ConsultaSQL(w.Texto())) {
    const std::string wFormula = UpperCase(l[wN].AsStringDef());
    if (!ContasCarregadas(wFormula)) continue;
    TContaCarregada c;
    // Only the text FALSE, in upper or lower case, makes a configuration inactive.
    c.Ativa = UpperCase(l[wN + 1].AsStringDef()) != "FALSE";
    c.TemRefIni = !l[wN + 2].IsNull();
    c.RefIni = Inteiro(l[wN + 2]);
    c.TemRefFim = !l[wN + 3].IsNull();
    c.RefFim = Inteiro(l[wN + 3]);
    // Cuts the row back to the columns LeLinhaContaOnline expects. The extra ones must have been
    // read by now, and the row itself is moved away next.
    l.resize(wN);
    c.Linha = std::move(l);
    // Rows arrive by ascending BDCHAVE and are appended, so each list stays in key order.
    // ProcuraContaItem relies on this when it takes the first valid one.
    FContasCarregadas[wFormula].push_back(c);
  }
}

void TLancamentoItemPadraoMGR::CarregaContasEspecie(const std::vector<std::string>& prClassificacoes,
                                                    const std::string& prPrefixo, bool prExigeEditCFOP) {
  // Leaves any earlier preload in place, as the clearing happens only in CarregaContasNaturezas.
  if (prExigeEditCFOP && !FEditCFOP) return;
  std::vector<std::string> wClassif = prClassificacoes;
  // Without classifications from the caller, the one of the nature typed on the screen is used. If
  // that nature has none, only the prefix is preloaded.
  if (wClassif.empty() && NaturezaEditCFOP() > 0) {
    TTextoSQL w("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = ");
    w << NaturezaEditCFOP();
    wClassif.push_back(Conexao().ValorSQL(w.Texto()).AsStringDef());
  }
  CarregaContasNaturezas(wClassif, {prPrefixo});
}

bool TLancamentoItemPadraoMGR::ContabilizaNatureza(int prCodNat) {
  // With a bound registry, an unregistered nature is accounted as well, so both ways agree on that
  // case.
  if (FDAONaturezaOperacao) return !NaturezaCadastrada(prCodNat) || NaturezaContabiliza(prCodNat);
  // Without a bound registry: the registry row itself; an unregistered nature is accounted. A
  // re-accounting run reads each nature once.
  if (FRecontabilizando) {
    auto it = FNaturezasRecontabilizacao.find(prCodNat);
    if (it != FNaturezasRecontabilizacao.end()) return it->second;
  }
  TTextoSQL w("select BDCONTABILIZA from OKA_BASE_TNATOP where BDCODNAT = ");
  w << prCodNat;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  // No row and a null column both mean accounted; otherwise only the text TRUE does.
  const bool wContabiliza = l.empty() || l[0][0].IsNull() || SameText(Trim(l[0][0].AsStringDef()), "TRUE");
  if (FRecontabilizando) FNaturezasRecontabilizacao.emplace(prCodNat, wContabiliza);
  return wContabiliza;
}

// Reads the nature typed on the screen whatever its punctuation: 5.102-000 gives 5102000. No
// field, no digits or more than nine digits give 0, which callers take as no nature.
int TLancamentoItemPadraoMGR::NaturezaEditCFOP() const {
  if (!FEditCFOP) return 0;
  std::string wDigitos;
  for (char c : FEditCFOP->Text())
    if (c >= '0' && c <= '9') wDigitos += c;
  if (wDigitos.empty() || wDigitos.size() > 9) return 0;
  return std::stoi(wDigitos);
}

// Builds the formula from the kind, the payment condition and the nature, and looks up its
// accounts. It gives no value only when validating on the screen with no nature typed; accounts
// not found still give a configuration.
std::optional<TConf_Online_Lista> TLancamentoItemPadraoMGR::GetContasNatureza(TDAOFactory* prItem,
                                                                              TTipoOnlineNat prTipo,
                                                                              bool prContaCaixa, TDateTime prData) {
  const bool wValidandoTela = FValidarLancamento && !FRecontabilizando;
  const int wNatEdit = NaturezaEditCFOP();
  if (wValidandoTela && wNatEdit <= 0) return std::nullopt;
  const std::string wPrefixo = TFormulasNatDemDocOnline::GetFormulasNatOnline(prTipo, GetCondPAgamentoto(prContaCaixa));
  TDAOFactory* wItem = prItem ? prItem : this;
  const int wNatItem = wItem->FindField("BDCODNAT") ? wItem->FieldByName("BDCODNAT").AsInteger() : 0;
  int wNat = wNatItem;
  if (wValidandoTela) {
    const int wOrdemItem = wItem->FindField("BDORDEM") ? wItem->FieldByName("BDORDEM").AsInteger() : 0;
    const int wOrdem = FindField("BDORDEM") ? FieldByName("BDORDEM").AsInteger() : 0;
    if ((wNatItem <= 0 || FState != sdInsertDAO) && (FState != sdEditDAO || wOrdem <= 0 || wOrdem == wOrdemItem))
      wNat = wNatEdit;
  }
  TConf_Online_Lista c;
  if (!wPrefixo.empty()) c = getConfiguracao(wPrefixo + "(" + std::to_string(wNat) + ")", 3, prData);
  // Set after the lookup because getConfiguracao returns a whole new structure, and set even when
  // the kind has no formula.
  c.wContabilizaCFOP = ContabilizaNatureza(wNat);
  return c;
}

// Looks for accounts specific to the revenue code first, such as ENTRETPIS(1234), and falls back
// to the plain formula when there is no code or no such configuration at the date.
TConf_Online_Lista TLancamentoItemPadraoMGR::GetContasRetencao(TTipoOnlineNat prTipo, const std::string& prFormName,
                                                              TDateTime prData) {
  const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0;
  // The form's formula refined by the revenue code, when that formula is configured.
  auto wRefinada = [&](int prCodigo) -> std::string {
    if (prCodigo <= 0) return std::string();
    const std::string f = prFormName + "(" + std::to_string(prCodigo) + ")";
    TConf_Online_Lista wTeste;
    // This lookup only proves that the refined formula exists; its accounts are dropped, and
    // getConfiguracao looks them up again.
    return ProcuraContaItem(wPlano, f, DateToRef(prData), wTeste) ? f : std::string();
  };
  auto wCodigoDe = [](TDAOFactory* prDAO, const char* prCampo) {
    // A missing object, field, row or value, and a code that is not one to nine digits, all end as
    // 0, which means no refinement. The test of prCampo serves the kinds without a code field
    // below.
    if (!prDAO || !prCampo || !prDAO->Active() || prDAO->RecordCount() == 0) return 0;
    TField* f = prDAO->FindField(prCampo);
    if (!f || f->IsNull()) return 0;
    const std::string w = Trim(f->AsString());
    if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(w);
  };
  if (prTipo == ttoRETINSS && FParent) {
    // When the parent has this aggregate, it alone decides the INSS: without a usable code there
    // the plain formula is used, and the withholding objects below are not consulted.
    if (TDAOFactory* wDed = FParent->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR")) {
      const std::string f = wRefinada(wCodigoDe(wDed, "BDCODRECINSS"));
      return getConfiguracao(f.empty() ? prFormName : f, 22, prData);
    }
  }
  if (prTipo == ttoRETIR && FindField("BDCODREC")) {
    const std::string f = wRefinada(wCodigoDe(this, "BDCODREC"));
    return getConfiguracao(f.empty() ? prFormName : f, 24, prData);
  }
  const char* wCampo = nullptr;
  int wCodigoBusca = 0;
  switch (prTipo) {
    case ttoRETPIS: wCampo = "BDCODRECPIS"; wCodigoBusca = 19; break;
    case ttoRETCOF: wCampo = "BDCODRECCOFINS"; wCodigoBusca = 20; break;
    case ttoRETCS: wCampo = "BDCODRECCSOCIAL"; wCodigoBusca = 21; break;
    case ttoRETINSS: wCampo = "BDCODRECINSS"; wCodigoBusca = 22; break;
    case ttoRETISS: wCampo = "BDCODRECISS"; wCodigoBusca = 23; break;
    case ttoRETIR: wCampo = "BDCODRECIR"; wCodigoBusca = 24; break;
    default: break;
  }
  // The withholding object has priority; the deduction object is asked for the same field only
  // when the first gave no configured formula.
  std::string f = wRefinada(wCodigoDe(FRetencaoPadraoMGR, wCampo));
  if (f.empty()) f = wRefinada(wCodigoDe(FDeducaoINSSMGR, wCampo));
  return getConfiguracao(f.empty() ? prFormName : f, wCodigoBusca, prData);
}

// Finds the accounts of one posting, then checks that they are there. An empty result tells the
// caller not to post: either no nature was typed or the missing accounts have just been reported.
std::optional<TConf_Online_Lista> TLancamentoItemPadraoMGR::GetContas(const std::string& prFormName,
                                                                      TTipoOnlineNat prTipo, bool prRecontabilizacao,
                                                                      bool prContaCaixa, TDateTime prData,
                                                                      TDAOFactory* prItem) {
  std::optional<TConf_Online_Lista> w;
  bool wPedeCaixa = false;
  switch (prTipo) {
    case ttoLan: {
      const int wCond = GetCondPAgamentoto(prContaCaixa);
      // Conditions 1 and 2 are looked up without the cash account, even when the caller asked for
      // it. wPedeCaixa then stays false and the provision accounts are checked instead of the
      // payment ones.
      if (wCond == 1 || wCond == 2) {
        w = GetContasNatureza(prItem, ttoLan, false, prData);
      } else {
        wPedeCaixa = prContaCaixa;
        w = GetContasNatureza(prItem, ttoLan, prContaCaixa, prData);
      }
      if (w) FContabilizaCFOP = w->wContabilizaCFOP;
      break;
    }
    case ttoDESC:
    case ttoFUNRURAL:
    case ttoROYALTIES:
    case ttoISSQN:
    case ttoENTRADAPARCELA:
    case ttoTTBRUTOCRED:
    case ttoIOF:
    case ttoTARIFAS:
    case ttoVLRLIQUIDO:
    case ttoOUTRASRET:
      w = getConfiguracao(prFormName, 0, prData);
      break;
    case ttoRETPIS:
    case ttoRETCOF:
    case ttoRETCS:
    case ttoRETINSS:
    case ttoRETISS:
    case ttoRETIR:
    case ttoRETINSS15:
    case ttoRETINSS20:
    case ttoRETINSS25:
      w = GetContasRetencao(prTipo, prFormName, prData);
      break;
    default: {
      const bool wSaida = SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS");
      // FBuscaTitulo is shared with every later lookup, so it is set back to true on the normal
      // way out and on an exception. Left false, it would strip the title from unrelated
      // configurations.
      FBuscaTitulo = !(uLancamentoItemPadraoContas_::SemTitulo(prTipo) ||
                       (prTipo == ttoICMSST && wSaida && FTipoIntImp &&
                        FTipoIntImp->FTIPOINTICMS == tiValoresSimplesNacionalICMS));
      try {
        w = GetContasNatureza(prItem, prTipo, false, prData);
      } catch (...) {
        FBuscaTitulo = true;
        throw;
      }
      FBuscaTitulo = true;
      break;
    }
  }
  if (!w) return w;
  const int wEmp = GetCODEMP();
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  const TDateTime wData = FDataLan.IsEmpty() ? prData : FDataLan;
  // When the date cannot be accounted, the accounts are returned unchecked and no inconsistency is
  // reported. The posting date, when filled, takes precedence over the date of the lookup.
  if (!wContab->GetPodeContabilizar(wEmp, 100, wData)) return w;
  bool wFalta = false;
  if (!wPedeCaixa) {
    if (w->wContabilizaCFOP && !uLancamentoItemPadraoContas_::SemAvisoContas(prTipo) &&
        !SameText(prFormName, "SAIFUNRURALPJ")) {
      wFalta = !GetTemContasLancESR(w->wDebitoProv, w->wCreditoProv, prTipo) && !GetValidaContas(prTipo);
      // Re-accounting is stricter for PIS and COFINS and needs both sides: debit 10 with credit 0
      // is reported even if the check above accepted it.
      if (!wFalta && prRecontabilizacao && (prTipo == ttoPIS || prTipo == ttoCOFINS))
        wFalta = w->wDebitoProv <= 0 || w->wCreditoProv <= 0;
    }
  } else {
    // For cash, one of the two payment accounts is enough.
    wFalta = w->wContabilizaCFOP && w->wDebitoPgto <= 0 && w->wCreditoPgto <= 0;
  }
  if (wFalta) {
    SetInconsistencia("Lançamento de " + std::string(SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVENTITENS")
                                                            ? "Entrada"
                                                        : SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS")
                                                            ? "Saída"
                                                            : "Serviço") +
                          ".",
                      prTipo, w->wClassifBusca, prRecontabilizacao);
    // The posting whose accounts are missing is not written.
    return std::nullopt;
  }
  return w;
}

// True waives the report of missing accounts, which happens only for ICMS ST under the Simples
// Nacional kind.
bool TLancamentoItemPadraoMGR::GetValidaContas(TTipoOnlineNat prTipo) {
  return prTipo == ttoICMSST && FTipoIntImp && FTipoIntImp->FTIPOINTICMS == tiValoresSimplesNacionalICMS;
}

void TLancamentoItemPadraoMGR::AddContaCFOP(int prCodNat) {
  // The list holds the nature of first digit 1 only as one added (of the same last six digits) or as
  // one's rounding down: either way every related nature of this one is in it already. An item's
  // lines add their nature again and again.
  if (prCodNat >= 0 && FListaContaCFOP.contains(1000000 + prCodNat % 1000000)) return;
  for (int wDigito : {1, 2, 3, 5, 6, 7}) {
    // 5102000 -> 1102000, 2102000 ...: the first of the seven digits replaced.
    const int wNat = wDigito * 1000000 + prCodNat % 1000000;
    FListaContaCFOP.insert(wNat);
    // Integer division rounds down to the broader natures: 5102000 adds 5102000, 5100000 and
    // 5000000, some of them more than once.
    for (int wDivisor : {1000, 10000, 100000, 1000000}) FListaContaCFOP.insert(wNat / wDivisor * wDivisor);
  }
}

// Gives 5102000 as 5.102-000. Shorter codes are padded on the left, 102000 becoming 0.102-000;
// without the padding, a code under four digits would make the last substr throw.
std::string TLancamentoItemPadraoMGR::FormataCFOP(int prCodNat) {
  std::string w = std::to_string(prCodNat);
  if (w.size() < 7) w = std::string(7 - w.size(), '0') + w;
  return w.substr(0, 1) + "." + w.substr(1, 3) + "-" + w.substr(4);
}

std::string TLancamentoItemPadraoMGR::PalavrasCondicao(int prCondPgto) {
  switch (prCondPgto) {
    case 0: return "Vista";
    case 1: return "Prazo";
    case 2: return "Outras";
    default: return "";
  }
}

std::string TLancamentoItemPadraoMGR::PalavrasTipoOnline(TTipoOnlineNat prTipo, const std::string& prClassificacao) {
  switch (prTipo) {
    case ttoLan: return "Valor contábil";
    case ttoICMS: return "ICMS";
    case ttoPIS: return "PIS";
    case ttoIPI: return "IPI";
    case ttoCOFINS: return "Cofins";
    case ttoICMSST: return "ICMS ST";
    case ttoRETPIS: return "retenção PIS";
    case ttoRETCOF: return "retenção Cofins";
    case ttoRETCS: return "retenção contribuição social";
    case ttoDESC:
    case ttoDESCNAT: return "desconto";
    case ttoFUNRURAL: return "Funrural";
    case ttoROYALTIES: return "Royalties";
    case ttoRETINSS: return "retenção INSS";
    case ttoRETISS: return "retenção ISS";
    case ttoRETIR:
      // The classification matters for this kind only, where it picks between the two names of the
      // income tax withholding.
      return prClassificacao.find("03.001.000000001.000000003") != std::string::npos ? "retenção IRRF" : "retenção IR";
    case ttoISSQN: return "ISSQN";
    case ttoISS: return "ISS";
    case ttoENTRADAPARCELA: return "Entrada parcela usada no pagamento entrada do parcelamento";
    case ttoDifAliq: return "Diferencial de alíquota";
    case ttoICMSFCPST: return "ICMS FCP ST";
    case ttoRETINSS15: return "Retenção aposentadoria especial 15 anos";
    case ttoRETINSS20: return "Retenção aposentadoria especial 20 anos";
    case ttoRETINSS25: return "Retenção aposentadoria especial 25 anos";
    // A kind without a name leaves empty quotes in the message, but the inconsistency is still
    // reported.
    default: return "";
  }
}

// Words the missing-account error and adds it to the list of inconsistencies. Importing is tested
// first, so a re-accounting flag changes nothing during an import.
void TLancamentoItemPadraoMGR::SetInconsistencia(const std::string& prMensagem, TTipoOnlineNat prTipo,
                                                 const std::string& prClassificacao, bool prRecontabilizacao) {
  const int wPlano = FTipoIntImp ? FTipoIntImp->FCODPLANOONLINE : 0;
  const int wCond = GetCondPAgamentoto(false);
  std::string wNatureza;
  // Only an import puts nature and condition inside the parentheses; re-accounting appends them at
  // the end of the text, and on the screen they are left out.
  if (Importando())
    wNatureza = " - CFOP: " + FormataCFOP(GetCODNAT()) + " - condição: " + PalavrasCondicao(wCond);
  std::string w = prMensagem + " Conta(s) do \"" + PalavrasTipoOnline(prTipo, prClassificacao) +
                  "\" não informada(s) para configuração do plano de contabilização da empresa (Plano " +
                  std::to_string(wPlano) + wNatureza + ")";
  TInconsistencias_KVT* wLista = GetInconsistencias();
  if (Importando()) {
    wLista->Add_Erro_Contabil("chave:" + std::to_string(GetCHAVE()) + " - " + w, wPlano, prClassificacao);
    // Besides the message, an import marks the object as inconsistent; the other two ways leave
    // the flag alone.
    FLancOnLineInconsistente = true;
  } else if (prRecontabilizacao) {
    wLista->Add_Erro_Contabil(w + ". Natureza: " + FormataCFOP(GetCODNAT()) + ". Condição: " + PalavrasCondicao(wCond),
                              wPlano, prClassificacao);
  } else {
    wLista->Add_Erro_Contabil(w, wPlano, prClassificacao);
  }
}

}  // namespace escrita
