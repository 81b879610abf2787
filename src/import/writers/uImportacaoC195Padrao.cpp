#include "import/writers/uImportacaoC195Padrao.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/headers/Observacao.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoC195Padrao_ {

constexpr int cTipoArquivo = 100;
constexpr int cTipoSped = 103;
constexpr int cTipoAutomatico = 142;
constexpr int cTipoPlanos = 144;
constexpr int cTipoAntecipacao = 160;
constexpr int cTipoEstadual147 = 147;
constexpr int cTipoEstadual167 = 167;

int IntC195(TDAOFactory* d, const char* c) { return TDAOFactory::CampoInteiro(d, c); }
Currency MoedaC195(TDAOFactory* d, const char* c) { return TDAOFactory::CampoMoeda(d, c); }
std::string TextoC195(TDAOFactory* d, const char* c) { return TDAOFactory::CampoTexto(d, c); }

bool LinhaDaNota(TDAOFactory* d, int prEmp, int prChave) {
  return d && !d->IsEmpty() && !d->Eof() && IntC195(d, "BDCODEMP") == prEmp && IntC195(d, "BDCHAVE") == prChave;
}

void GravaSeExiste(TDAOFactory* d, const char* c, const Variant& v) {
  if (TField* f = d->FindField(c)) f->SetAsVariant(v);
}

// Year and month (yyyymm) of a date.
int AnoMesC195(TDateTime d) {
  if (d.Value <= 0) return 0;
  int a, m, dd;
  DecodeDate(d, a, m, dd);
  return a * 100 + m;
}

// The state's code of the Simples Nacional credit (none for the other states).
std::string CodigoCreditoSN(const std::string& prUF, TDateTime prEmissao) {
  if (prUF == "MG") return "MG10990505";
  if (prUF == "RJ") return "RJ10000001";
  if (prUF == "SC") return AnoMesC195(prEmissao) > 202204 ? "SC10000099" : "SC10000034";
  return TRegistroImportacao::cTextoNaoDado;
}

// Whether the nature has ICMS anticipation (asked once per nature).
bool NaturezaAntecipa(std::map<int, bool>& prCache, int prCodNat) {
  auto i = prCache.find(prCodNat);
  if (i != prCache.end()) return i->second;
  TSQLMGRDoPool q;
  TTextoSQL w("select BDANTICMS from OKA_BASE_TNATOP where BDCODNAT = ");
  w << prCodNat;
  q->CommandText(w.Texto());
  const bool r = !q->Eof() && SameText(Trim(q->FN("BDANTICMS").AsString()), "TRUE");
  prCache[prCodNat] = r;
  return r;
}

}  // namespace uImportacaoC195Padrao_

using namespace uImportacaoC195Padrao_;

TImportacaoC195Padrao::TImportacaoC195Padrao(TComponent*) : FDAOEmpresaSQL(TEmpresasMGR::CreateMgr(nullptr, false)) {
  InicializaVariaveis();
}

TImportacaoC195Padrao::~TImportacaoC195Padrao() = default;

void TImportacaoC195Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemObsLay = FCodObsLay = TRegistroImportacao::cInteiroNaoDado;
  FCodExpLay = FDescComplLay = FTipoOperacaoLay = TRegistroImportacao::cTextoNaoDado;
}

bool TImportacaoC195Padrao::ModoC595() const { return FDaoC195 && FDaoC195->GetTipoOperacao() == tpC595C597; }

bool TImportacaoC195Padrao::isEntrada() const { return FDaoC195 && FDaoC195->ClassName() == "TOKA_EMP_TC195ENTMGR"; }

TDAOFactory* TImportacaoC195Padrao::GetDaoLancamento() const {
  return isEntrada() ? FImportacaoItemEntrada : FImportacaoItemSaida;
}

bool TImportacaoC195Padrao::ExisteTroca() {
  if (!FDAOAcoesTroca) return false;
  return ModoC595() ? FDAOAcoesTroca->GetPossuiDadosC595C597() : FDAOAcoesTroca->GetPossuiDadosC195C197();
}

void TImportacaoC195Padrao::AplicaAcoes() {
  if (!FDAOAcoesTroca || !FDaoC195) return;
  FDAOAcoesTroca->SetDadosSpedC195(FDaoC195, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
}

void TImportacaoC195Padrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  if (FParametrosC195 && FParametrosC195->FChave > 0) {
    PreencheParametroSemProduto(prParametro);
    return;
  }
  if (FImportacaoMovPro) FImportacaoMovPro->PreencheParametroFiltroTroca(prParametro);
}

void TImportacaoC195Padrao::PreencheParametroSemProduto(TParametroFiltroTroca& p) {
  TDAOFactory* H = FDaoLancPadrao;
  TDAOFactory* I = FDaoItem;
  const bool wCab = H && !H->IsEmpty();
  if (wCab) p.SetiCODEMP(IntC195(H, "BDCODEMP"));
  if (I && !I->IsEmpty()) {
    p.SetiCHAVE(IntC195(I, "BDCHAVE"));
    p.SetiORDEM(IntC195(I, "BDORDEM"));
    const int wNat = IntC195(I, "BDCODNAT");
    p.SetiCODNAT(wNat);
    if (FDAONatOperacao && FDAONatOperacao->SearchKey("BDCODNAT", {Variant(wNat)}))
      p.SetsCLASSNAT(TextoC195(FDAONatOperacao, "BDCLASSIFICACAO"));
    const Currency wContab = MoedaC195(I, "BDVLRCONTAB");
    p.SetcVlrIgualA(wContab);
    p.SetcVlrMenorQue(wContab);
    p.SetcVlrMaiorQue(wContab);
  }
  p.SetiTIPOLAN(I && I->ClassName() == "TLancamentoItemEntradaMGR" ? 1 : 2);
  if (wCab) {
    p.SetiMODELO(IntC195(H, "BDMODELO"));
    p.SetsESPECIE(Trim(TextoC195(H, "BDESPECIE")));
    p.SetiCODTER(IntC195(H, "BDCODTER"));
    p.SetsCNPJTER(TextoC195(H, "BDCNPJ"));
    p.SetsNOMETER(TextoC195(H, "BDNOMETER"));
    if (H->FindField("BDCONDPGTO")) p.SetiCONDPGTOFIL(IntC195(H, "BDCONDPGTO"));
  }
}

void TImportacaoC195Padrao::SetCodigoObservacao(TDAOFactory* prDAO, const std::string& prCodExp,
                                                bool prEditckCadastros) {
  if (!FObservacaoDAO || Trim(prCodExp).empty()) return;
  FObservacaoDAO->SetCodigoObservacao(prDAO, FCodEmpLay, prEditckCadastros, prCodExp);
}

// ---- navigation over the entry ---------------------------------------------------------------------

TDAOFactory* TImportacaoC195Padrao::CabecalhoMovPro() const {
  if (FDaoMovPro && FDaoMovPro->GetParent() && FDaoMovPro->GetParent()->GetParent())
    return FDaoMovPro->GetParent()->GetParent();
  return FDaoLancPadrao;
}

void TImportacaoC195Padrao::ParaCadaLinha(int prEmp, int prChave, const std::function<void()>& prFazer) {
  TDAOFactory* P = FDaoMovPro;
  if (!P) return;
  TDAOFactory* I = P->GetParent();
  auto wLinhas = [&] {
    // Record numbers first: what prFazer appends elsewhere never moves these rows.
    std::vector<int> wRecs;
    for (int r = 1; r <= P->RecordCount(); ++r) {
      P->SetRecNo(r);
      if (LinhaDaNota(P, prEmp, prChave)) wRecs.push_back(r);
    }
    for (int r : wRecs) {
      P->SetRecNo(r);
      prFazer();
    }
  };
  if (!I) {
    wLinhas();
    return;
  }
  // Lines under the item manager show those of its current item: every item of the entry in turn.
  std::vector<int> wItens;
  for (int r = 1; r <= I->RecordCount(); ++r) {
    I->SetRecNo(r);
    if (LinhaDaNota(I, prEmp, prChave)) wItens.push_back(r);
  }
  for (int r : wItens) {
    I->SetRecNo(r);
    wLinhas();
  }
  if (!wItens.empty()) I->SetRecNo(wItens.front());
}

bool TImportacaoC195Padrao::PosicionaObservacao(int prEmp, int prChave, int prTipo, int prOrdem) {
  TDAOFactory* O = FDaoC195;
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    if (LinhaDaNota(O, prEmp, prChave) && IntC195(O, "BDCODTIPO") == prTipo &&
        (prOrdem == -1 || IntC195(O, "BDORDEMOBS") == prOrdem))
      return true;
  }
  return false;
}

int TImportacaoC195Padrao::ProximaOrdem(int prEmp, int prChave) {
  // The highest order of the entry plus one: a number taken from whichever row is current could
  // repeat an order of the entry and collide at confirmation.
  TDAOFactory* O = FDaoC195;
  int wMaior = 0;
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    if (LinhaDaNota(O, prEmp, prChave)) wMaior = std::max(wMaior, IntC195(O, "BDORDEMOBS"));
  }
  return wMaior + 1;
}

void TImportacaoC195Padrao::ExcluiObservacoes(int prEmp, int prChave, const std::function<bool(int)>& prExclui) {
  TDAOFactory* O = FDaoC195;
  TDAOFactory* J = FDaoC195->GetDAOOutrasObrigacoesTributaveis();
  for (int r = O->RecordCount(); r >= 1; --r) {
    O->SetRecNo(r);
    if (!LinhaDaNota(O, prEmp, prChave) || !prExclui(IntC195(O, "BDCODTIPO"))) continue;
    const int wOrdem = IntC195(O, "BDORDEMOBS");
    if (J)
      for (int a = J->RecordCount(); a >= 1; --a) {
        J->SetRecNo(a);
        if (LinhaDaNota(J, prEmp, prChave) && IntC195(J, "BDORDEMOBS") == wOrdem) J->Delete();
      }
    O->SetRecNo(r);
    O->Delete();
  }
}

void TImportacaoC195Padrao::RemoveRegistrosDuplicados(int prCodEmp, int prChave, int prTipo) {
  if (!FDaoC195) return;
  ExcluiObservacoes(prCodEmp, prChave, [prTipo](int t) { return t == prTipo; });
}

bool TImportacaoC195Padrao::GravaObservacaoGerada(int prEmp, int prChave, int prOrdem, int prCodObs, int prTipo,
                                                  bool prAplicaPlanos) {
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  O->Append();
  O->FieldByName("BDCODEMP").SetAsInteger(prEmp);
  O->FieldByName("BDCHAVE").SetAsInteger(prChave);
  O->SetORDEMOBS(prOrdem);
  if (prCodObs > 0) O->FieldByName("BDCODOBS").SetAsInteger(prCodObs);
  if (prTipo > 0) O->FieldByName("BDCODTIPO").SetAsInteger(prTipo);
  if (ModoC595()) O->FieldByName("BDTIPOOPERACAO").SetAsString("C595");
  if (prAplicaPlanos) AplicaAcoes();
  const int wCodigo = IntC195(O, "BDCODOBS");
  if (wCodigo < 1) {
    O->Cancel();
    return false;
  }
  if (O->GetHugeFileForTpIntegracao()) {
    O->SetSESSAO(O->GetSessaoImp());
    GravaSeExiste(O, "bdALTCODOBS", Variant(wCodigo));
  }
  O->Post();
  return true;
}

void TImportacaoC195Padrao::PreparaC197() {
  TImportacaoC197Padrao& c = *FImportacaoC197;
  c.SetDAOC197(FDaoC195->GetDAOOutrasObrigacoesTributaveis());
  c.SetDAOVINCC197(FDaoC195->GetDAOVINCC197());
  c.SetDaoMovPro(FDaoMovPro);
  c.SetDAOC195(FDaoC195);
}

void TImportacaoC195Padrao::ProdutoNoC197(bool prCompleto) {
  TImportacaoC197Padrao& c = *FImportacaoC197;
  TDAOFactory* P = FDaoMovPro;
  if (const int wProd = IntC195(P, "BDCODPROD"); wProd > 0) c.SetCODPROD_Lay(wProd);
  if (!prCompleto) return;
  c.SetAltCodProdLay(IntC195(P, "bdALTCODPROD"));
  if (const std::string w = TextoC195(P, "bdCODPRODARQ"); !w.empty()) c.SetCodProdArqLay(w);
  if (const std::string w = TextoC195(P, "bdDESCPROD"); !w.empty()) c.SetDescProdArqLay(w);
  c.SetCODPRODVINCLay(IntC195(P, "bdCODPRODVINC"));
  if (const std::string w = TextoC195(P, "BDCODIGOEAN"); !w.empty()) c.SetCodigoEan(w);
}

void TImportacaoC195Padrao::ParticipanteNoC197() {
  TImportacaoC197Padrao& c = *FImportacaoC197;
  TDAOFactory* H = CabecalhoMovPro();
  if (!H || H->IsEmpty()) return;
  c.SetCODTER_Lay(IntC195(H, "BDCODTER"));
  c.SetNOMETER_Lay(TextoC195(H, "BDNOMETER"));
  c.SetCNPJTER_Lay(TextoC195(H, "BDCNPJ"));
}

// ---- a file line -----------------------------------------------------------------------------------

void TImportacaoC195Padrao::SetRegistro(bool, bool prEditckCadastros) {
  if (!FDaoC195) return;
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  {
    TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
    w << GetRefMicro() << "," << FCodEmpLay << ",0)";
    if (FDAOEmpresaSQL->GetCommandText() != w.Texto()) FDAOEmpresaSQL->CommandText(w.Texto());
  }
  if (!FDAOEmpresaSQL->IsEmpty() && !SameText(Trim(TextoC195(FDAOEmpresaSQL.get(), "BDMANTERC197CATSP")), "TRUE") &&
      O->GetAplicouPlanoCAT())
    return;
  O->Append();
  if (O->GetHugeFileForTpIntegracao()) O->SetSESSAO(O->GetSessaoImp());
  O->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  O->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  O->SetORDEMOBS(FOrdemObsLay);
  const bool wSped = O->Owner() && O->Owner()->InheritsFrom("TImportacaoSpedMGR");
  O->FieldByName("BDCODTIPO").SetAsInteger(wSped ? cTipoSped : cTipoArquivo);
  if (FCodExpLay != TRegistroImportacao::cTextoNaoDado) SetCodigoObservacao(O, FCodExpLay, prEditckCadastros);
  if (FDescComplLay != TRegistroImportacao::cTextoNaoDado) O->FieldByName("BDDESCCOMPL").SetAsString(FDescComplLay);
  if (FTipoOperacaoLay != TRegistroImportacao::cTextoNaoDado)
    O->FieldByName("BDTIPOOPERACAO").SetAsString(FTipoOperacaoLay);
  O->SetChaveSped(FChaveSped);
  if (ModoC595()) O->FieldByName("BDTIPOOPERACAO").SetAsString("C595");
  if (auto* J = O->GetDAOOutrasObrigacoesTributaveis()) J->SetIsC595(ModoC595());
  AplicaAcoes();
  O->Post();
}

// ---- the exchange plans' observation ---------------------------------------------------------------

void TImportacaoC195Padrao::LancaNovoRegistro(bool, bool prSetaFirstLancamento, bool prNaoVerificaDuplicidade,
                                              bool prSomenteVinculaProd) {
  if (!FDaoC195) return;
  if (prSomenteVinculaProd) {
    VinculaProdutos();
    return;
  }
  TDAOFactory* I = GetDaoLancamento();
  TDAOFactory* P = FDaoMovPro;
  if (!I || !FImportacaoC197) return;
  if (prSetaFirstLancamento && P && !P->IsEmpty()) {
    P->First();
    I->SearchKey("BDCODEMP;BDCHAVE", {Variant(IntC195(P, "BDCODEMP")), Variant(IntC195(P, "BDCHAVE"))});
  }
  if (I->IsEmpty()) return;
  const int wEmp = IntC195(I, "BDCODEMP");
  const int wChave = IntC195(I, "BDCHAVE");
  bool wTemLinha = false;
  ParaCadaLinha(wEmp, wChave, [&] { wTemLinha = true; });
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  const bool wC595 = ModoC595();
  PreparaC197();
  if (!wTemLinha && !prSetaFirstLancamento) {
    // An entry without product lines.
    if (FParametrosC195 && FParametrosC195->FChave > 0 &&
        !PosicionaObservacao(FParametrosC195->FCodEmp, FParametrosC195->FChave, cTipoPlanos))
      GravaObservacaoGerada(FParametrosC195->FCodEmp, FParametrosC195->FChave,
                            ProximaOrdem(FParametrosC195->FCodEmp, FParametrosC195->FChave), 0, cTipoPlanos, true);
    return;
  }
  int wContador = 1;
  bool wExcluiu = false;
  ParaCadaLinha(wEmp, wChave, [&] {
    PreparaC197();
    // The plans' flags of this line: left as they are they tell the line some other writer matched
    // last (for exits in a run, never this one).
    if (FDAOAcoesTroca)
      FDAOAcoesTroca->FiltraPlanosLinha([this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
    if (!ExisteTroca()) return;
    if ((!wExcluiu || prSetaFirstLancamento) && O->Owner()) {
      ExcluiObservacoes(wEmp, wChave, [&](int t) {
        return t != cTipoEstadual147 && t != cTipoAutomatico && t != cTipoEstadual167 &&
               !(prSetaFirstLancamento && t == cTipoPlanos);
      });
      wExcluiu = true;
    }
    int wOrdem;
    if (PosicionaObservacao(wEmp, wChave, cTipoPlanos)) {
      wOrdem = IntC195(O, "BDORDEMOBS");
    } else {
      wOrdem = ProximaOrdem(wEmp, wChave);
      GravaObservacaoGerada(wEmp, wChave, wOrdem, 0, 0, true);
    }
    TImportacaoC197Padrao& c = *FImportacaoC197;
    c.InicializaVariaveis();
    c.SetCODEMP_Lay(IntC195(P, "BDCODEMP"));
    c.SetCHAVE_Lay(IntC195(P, "BDCHAVE"));
    c.SetORDEMOBS_Lay(wOrdem);
    c.SetORDEMOUTOBR_Lay(wContador);
    const int wAgrupamento =
        FDAOAcoesTroca ? (wC595 ? FDAOAcoesTroca->GetAgrupProdC597() : FDAOAcoesTroca->GetAgrupProdC197()) : 0;
    if (wAgrupamento == 0) ProdutoNoC197(!(wC595 && isEntrada()));
    ParticipanteNoC197();
    c.SetBICMS_Lay(MoedaC195(P, "BDBCICMS"));
    c.SetALIQICMS_Lay(MoedaC195(P, "BDALIQICMS"));
    c.SetVLRICMS_Lay(MoedaC195(P, "BDVLRICMS"));
    c.SetOUTVLR_Lay(Currency());
    c.SetImportacaoMovPro(FImportacaoMovPro);
    c.SetOrigemProduto(topSaida);
    if (PosicionaObservacao(wEmp, wChave, cTipoPlanos, wOrdem) && IntC195(O, "BDCODOBS") > 0) {
      if (auto* J = O->GetDAOOutrasObrigacoesTributaveis()) J->SetIsC595(wC595);
      c.SetRegistro(true);
    }
    ++wContador;
  });
  if (!prNaoVerificaDuplicidade && (PosicionaObservacao(wEmp, wChave, cTipoPlanos) || LinhaDaNota(O, wEmp, wChave)))
    FImportacaoC197->VerificaAliqICMSDuplicadas();
}

void TImportacaoC195Padrao::VinculaProdutos() {
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  TDAOFactory* J = O->GetDAOOutrasObrigacoesTributaveis();
  TDAOFactory* P = FDaoMovPro;
  if (!J || !P) return;
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    for (int a = 1; a <= J->RecordCount(); ++a) {
      J->SetRecNo(a);
      const int wEmp = IntC195(J, "BDCODEMP"), wChave = IntC195(J, "BDCHAVE");
      const std::string wArq = TextoC195(J, "BDCODPRODARQ");
      if (wArq.empty()) continue;
      bool wAchou = false;
      int wProd = 0, wVinc = 0;
      std::string wDesc, wCodigo;
      ParaCadaLinha(wEmp, wChave, [&] {
        if (wAchou || TextoC195(P, "BDCODPRODARQ") != wArq) return;
        wAchou = true;
        wProd = IntC195(P, "BDCODPROD");
        wVinc = IntC195(P, "bdCODPRODVINC");
        wDesc = TextoC195(P, "bdDESCPROD");
        wCodigo = P->FindField("BDCODSAIDA") ? TextoC195(P, "BDCODSAIDA") : wArq;
      });
      O->SetRecNo(r);
      J->SetRecNo(a);
      if (!wAchou) continue;
      J->Edit();
      if (wProd > 0) J->FieldByName("BDCODPROD").SetAsInteger(wProd);
      GravaSeExiste(J, "bdCODPRODVINC", Variant(wVinc));
      GravaSeExiste(J, "bdDESCPROD", Variant(wDesc));
      GravaSeExiste(J, "BDCODSAIDA", Variant(wCodigo));
      J->Post();
    }
  }
}

// ---- the C595 merge --------------------------------------------------------------------------------

void TImportacaoC195Padrao::AgruparC595() {
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  if (!O || !O->Owner()) return;
  TDAOFactory* J = O->GetDAOOutrasObrigacoesTributaveis();
  TDAOFactory* I = FDaoItem ? FDaoItem : GetDaoLancamento();
  if (!J || !I || I->IsEmpty()) return;
  const int wEmp = IntC195(I, "BDCODEMP"), wChave = IntC195(I, "BDCHAVE");
  const int wAgrupamento = FDAOAcoesTroca ? FDAOAcoesTroca->GetAgrupProdC597() : 0;
  auto wAjustesDe = [&](int prOrdem) {
    std::vector<int> w;
    for (int a = 1; a <= J->RecordCount(); ++a) {
      J->SetRecNo(a);
      if (LinhaDaNota(J, wEmp, wChave) && IntC195(J, "BDORDEMOBS") == prOrdem) w.push_back(a);
    }
    return w;
  };
  // The first observation of each code and the repeats, in the entry's order.
  std::map<std::string, int> wPrimeira;  // key -> record of the first observation
  std::vector<std::pair<int, int>> wRepetidas;  // record of the repeat, record of its first
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    if (!LinhaDaNota(O, wEmp, wChave)) continue;
    const int t = IntC195(O, "BDCODTIPO");
    if (t == cTipoEstadual147 || t == cTipoEstadual167) continue;
    const std::string k = IntToStr(wEmp) + "|" + IntToStr(wChave) + "|" + IntToStr(IntC195(O, "BDCODOBS"));
    auto [it, wNova] = wPrimeira.try_emplace(k, r);
    if (!wNova) wRepetidas.push_back({r, it->second});
  }
  // The adjustments of a repeat move under the first observation of its code, at free orders.
  for (auto [wRep, wPri] : wRepetidas) {
    O->SetRecNo(wPri);
    const int wOrdemPri = IntC195(O, "BDORDEMOBS");
    std::set<int> wOrdens;
    for (int a : wAjustesDe(wOrdemPri)) {
      J->SetRecNo(a);
      wOrdens.insert(IntC195(J, "BDORDEMOUTOBR"));
    }
    O->SetRecNo(wRep);
    const int wOrdemRep = IntC195(O, "BDORDEMOBS");
    std::vector<std::vector<std::pair<std::string, Variant>>> wCopias;
    const auto wRecs = wAjustesDe(wOrdemRep);
    for (int a : wRecs) {
      J->SetRecNo(a);
      std::vector<std::pair<std::string, Variant>> wLinha;
      for (int f = 0; f < J->FieldCount(); ++f) wLinha.push_back({J->Fields(f).FieldName(), J->Fields(f).AsVariant()});
      wCopias.push_back(std::move(wLinha));
    }
    for (auto a = wRecs.rbegin(); a != wRecs.rend(); ++a) {
      O->SetRecNo(wRep);
      J->SetRecNo(*a);
      J->Delete();
    }
    int wLivre = 1;
    for (const auto& wLinha : wCopias) {
      if (wOrdens.count(wLivre)) wLivre = *wOrdens.rbegin() + 1;
      O->SetRecNo(wPri);
      J->Append();
      for (const auto& [n, v] : wLinha) J->FieldByName(n).SetAsVariant(v);
      J->FieldByName("BDORDEMOBS").SetAsInteger(wOrdemPri);
      J->FieldByName("BDORDEMOUTOBR").SetAsInteger(wLivre);
      J->Post();
      wOrdens.insert(wLivre++);
    }
  }
  // Under each first observation, the adjustments of one code and rate become one.
  for (const auto& [k, wPri] : wPrimeira) {
    O->SetRecNo(wPri);
    const int wOrdemPri = IntC195(O, "BDORDEMOBS");
    std::map<std::string, int> wPrimeiroAjuste;
    std::vector<int> wApagar;
    for (int a : wAjustesDe(wOrdemPri)) {
      O->SetRecNo(wPri);
      J->SetRecNo(a);
      std::string wChaveAju = k + "|" + TextoC195(J, "BDCODAJU") + "|" + MoedaC195(J, "BDALIQICMS").ToFixed(4);
      if (wAgrupamento == 0) {
        const std::string wVinc = TextoC195(J, "BDORDVINCPRO");
        wChaveAju += "|" + (!wVinc.empty() ? wVinc : TextoC195(J, "BDCODSAIDA"));
      }
      auto [it, wNovo] = wPrimeiroAjuste.try_emplace(wChaveAju, a);
      if (wNovo) continue;
      const Currency wBase = MoedaC195(J, "BDBICMS"), wICMS = MoedaC195(J, "BDVLRICMS"), wOutros = MoedaC195(J, "BDOUTVLR");
      J->SetRecNo(it->second);
      J->Edit();
      J->FieldByName("BDBICMS").SetAsCurrency(MoedaC195(J, "BDBICMS") + wBase);
      J->FieldByName("BDVLRICMS").SetAsCurrency(MoedaC195(J, "BDVLRICMS") + wICMS);
      J->FieldByName("BDOUTVLR").SetAsCurrency(MoedaC195(J, "BDOUTVLR") + wOutros);
      J->Post();
      wApagar.push_back(a);
    }
    std::sort(wApagar.rbegin(), wApagar.rend());
    for (int a : wApagar) {
      O->SetRecNo(wPri);
      J->SetRecNo(a);
      J->Delete();
    }
  }
  // The repeats go after their adjustments.
  std::vector<int> wRecsRep;
  for (auto [wRep, wPri] : wRepetidas) wRecsRep.push_back(wRep);
  std::sort(wRecsRep.rbegin(), wRecsRep.rend());
  for (int r : wRecsRep) {
    O->SetRecNo(r);
    O->Delete();
  }
}

// ---- Simples Nacional credit -----------------------------------------------------------------------

void TImportacaoC195Padrao::LancaRegistroUF(const std::string& prUF) {
  TDAOFactory* I = GetDaoLancamento();
  TDAOFactory* P = FDaoMovPro;
  if (!FDaoC195 || !I || !P || !FImportacaoC197 || I->IsEmpty()) return;
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  const int wEmp = IntC195(I, "BDCODEMP"), wChave = IntC195(I, "BDCHAVE");
  // The exchange plans gave the entry its observation: nothing here.
  if (PosicionaObservacao(wEmp, wChave, cTipoPlanos)) return;
  TImportacaoC197Padrao& c = *FImportacaoC197;
  PreparaC197();
  c.InicializaVariaveis();
  int wContador = 1;
  int wOrdem = 0;
  bool wExcluiu = false;
  Currency wCredito;
  ParaCadaLinha(wEmp, wChave, [&] {
    const Currency wLinha = MoedaC195(P, "bdVLRCREDICMSSN");
    if (wLinha <= Currency()) return;
    PreparaC197();
    if (!wExcluiu) {
      // The file's and earlier observations give way; the automatic ones and those of the state
      // plans stay, as the exchange plans' observation leaves them.
      ExcluiObservacoes(wEmp, wChave, [](int t) {
        return t != cTipoAutomatico && t != cTipoEstadual147 && t != cTipoEstadual167;
      });
      wExcluiu = true;
    }
    if (PosicionaObservacao(wEmp, wChave, cTipoArquivo)) {
      wOrdem = IntC195(O, "BDORDEMOBS");
    } else {
      wOrdem = ProximaOrdem(wEmp, wChave);
      GravaObservacaoGerada(wEmp, wChave, wOrdem, O->GetChaveOBSMG(IntToStr(wEmp)), cTipoArquivo, false);
    }
    c.SetCODEMP_Lay(IntC195(P, "BDCODEMP"));
    c.SetCHAVE_Lay(IntC195(P, "BDCHAVE"));
    c.SetORDEMOBS_Lay(wOrdem);
    c.SetORDEMOUTOBR_Lay(wContador);
    ParticipanteNoC197();
    TDAOFactory* H = CabecalhoMovPro();
    c.SetCODAJUPAD_Lay(CodigoCreditoSN(prUF, TDAOFactory::CampoData(H, "BDDATAEMISSAO")));
    c.SetBICMS_Lay(Currency());
    wCredito += wLinha;
    c.SetVLRICMS_Lay(wCredito);
    c.SetOUTVLR_Lay(Currency());
    c.SetDAOC195(O);
    c.SetOrigemProduto(topSaida);
    ++wContador;
  });
  if (wOrdem > 0 && PosicionaObservacao(wEmp, wChave, cTipoArquivo, wOrdem) && IntC195(O, "BDCODOBS") > 0) {
    if (auto* J = O->GetDAOOutrasObrigacoesTributaveis()) J->SetIsC595(false);
    c.SetRegistro(true);
  }
}

// ---- ICMS anticipation of Rio Grande do Sul --------------------------------------------------------

void TImportacaoC195Padrao::LancaRegistroAntecipacao(const std::string& prUF) {
  if (prUF != "RS") return;
  TDAOFactory* I = GetDaoLancamento();
  if (!FDaoC195 || !I || !FDaoMovPro || !FImportacaoC197 || I->IsEmpty()) return;
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  const int wEmp = IntC195(I, "BDCODEMP"), wChave = IntC195(I, "BDCHAVE");
  const bool wSped = I->Owner() && I->Owner()->InheritsFrom("TImportacaoSpedMGR");
  if (!wSped) {
    // Another observation of this entry (not of the run's other entries) keeps its place.
    for (int r = 1; r <= O->RecordCount(); ++r) {
      O->SetRecNo(r);
      if (LinhaDaNota(O, wEmp, wChave) && IntC195(O, "BDCODTIPO") != cTipoAntecipacao) return;
    }
  }
  auto wTemLinhas = [&](TDAOFactory* d) {
    if (!d) return false;
    for (int r = 1; r <= d->RecordCount(); ++r) {
      d->SetRecNo(r);
      if (LinhaDaNota(d, wEmp, wChave)) return true;
    }
    return false;
  };
  if (FDaoAntecipacaoPR) {
    if (wTemLinhas(FDaoAntecipacaoPR->GetDAOAntecipacao())) LancaAntecipacaoPR(wEmp, wChave);
  } else if (wTemLinhas(FDaoAntecipacaoImp)) {
    LancaAntecipacaoImp(wEmp, wChave);
  }
}

int TImportacaoC195Padrao::ObservacaoAntecipacao(int prEmp, int prChave) {
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  if (PosicionaObservacao(prEmp, prChave, cTipoAntecipacao)) return IntC195(O, "BDORDEMOBS");
  const int wOrdem = ProximaOrdem(prEmp, prChave);
  GravaObservacaoGerada(prEmp, prChave, wOrdem, O->GetChaveObsAntecipacao(IntToStr(prEmp)), cTipoAntecipacao, false);
  return wOrdem;
}

void TImportacaoC195Padrao::AjusteAntecipacao(int prEmp, int prChave, int prOrdem, int prContador, Currency prAliq,
                                              Currency prBase) {
  TImportacaoC197Padrao& c = *FImportacaoC197;
  PreparaC197();
  c.InicializaVariaveis();
  c.SetCODEMP_Lay(prEmp);
  c.SetCHAVE_Lay(prChave);
  c.SetORDEMOBS_Lay(prOrdem);
  c.SetORDEMOUTOBR_Lay(prContador);
  ProdutoNoC197(true);
  ParticipanteNoC197();
  // The code by the month of the entry against the month of the issue, valid at the entry date.
  TDAOFactory* H = CabecalhoMovPro();
  const TDateTime wEntrada = TDAOFactory::CampoData(H, "BDDATAENTRADAENT");
  c.SetCODAJUPAD_DATA(wEntrada);
  c.SetCODAJUPAD_Lay(AnoMesC195(wEntrada) > AnoMesC195(TDAOFactory::CampoData(H, "BDDATAEMISSAO")) ? "RS99993005"
                                                                                                  : "RS99993006");
  c.SetALIQICMS_Lay(prAliq);
  c.SetBICMS_Lay(prBase);
  c.SetOUTVLR_Lay(Currency());
  c.SetDAOC195(FDaoC195);
  c.SetOrigemProduto(topEntrada);
}

void TImportacaoC195Padrao::LancaAntecipacaoImp(int prEmp, int prChave) {
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  TDAOFactory* P = FDaoMovPro;
  TDAOFactory* A = FDaoAntecipacaoImp;
  TImportacaoC197Padrao& c = *FImportacaoC197;
  RemoveRegistrosDuplicados(prEmp, prChave, cTipoAntecipacao);
  int wContador = 1;
  int wOrdem = 0;
  ParaCadaLinha(prEmp, prChave, [&] {
    const Currency wBase = MoedaC195(P, "BDBCICMS"), wAliq = MoedaC195(P, "BDALIQICMS");
    bool wAchou = false;
    Currency wRecolher;
    for (int r = 1; r <= A->RecordCount() && !wAchou; ++r) {
      A->SetRecNo(r);
      if (LinhaDaNota(A, prEmp, prChave) && MoedaC195(A, "BDVLRMERC") == wBase && MoedaC195(A, "BDALIQORIGEM") == wAliq) {
        wAchou = true;
        wRecolher = MoedaC195(A, "BDIMPRECOLHER");
      }
    }
    if (!wAchou || wBase <= Currency()) return;
    wOrdem = ObservacaoAntecipacao(prEmp, prChave);
    AjusteAntecipacao(prEmp, prChave, wOrdem, wContador, wAliq, wBase);
    c.SetVLRICMS_Lay(wRecolher);
    ++wContador;
    if (PosicionaObservacao(prEmp, prChave, cTipoAntecipacao, wOrdem) && IntC195(O, "BDCODOBS") > 0) {
      if (auto* J = O->GetDAOOutrasObrigacoesTributaveis()) J->SetIsC595(false);
      c.SetRegistro(true);
    }
  });
}

void TImportacaoC195Padrao::LancaAntecipacaoPR(int prEmp, int prChave) {
  if (!FImpItemLancEntrada) return;
  TOKA_EMP_TC195PADRAOMGR* O = FDaoC195;
  TDAOFactory* P = FDaoMovPro;
  TDAOFactory* A = FDaoAntecipacaoPR->GetDAOAntecipacao();
  TDAOFactory* J = O->GetDAOOutrasObrigacoesTributaveis();
  TImportacaoC197Padrao& c = *FImportacaoC197;
  RemoveRegistrosDuplicados(prEmp, prChave, cTipoAntecipacao);
  // The entry's total anticipation: what its rows hold.
  Currency wTotal;
  for (int r = 1; r <= A->RecordCount(); ++r) {
    A->SetRecNo(r);
    if (LinhaDaNota(A, prEmp, prChave)) wTotal += MoedaC195(A, "BDVLRANT");
  }
  std::map<int, bool> wNaturezas;
  int wContador = 0;
  int wOrdem = 0;
  int wUltimo = 0;  // the adjustment last written (record of the adjustment manager, under wOrdem)
  Currency wSoma;
  ParaCadaLinha(prEmp, prChave, [&] {
    const Currency wBase = MoedaC195(P, "BDBCICMS"), wAliq = MoedaC195(P, "BDALIQICMS");
    if (!NaturezaAntecipa(wNaturezas, IntC195(P, "BDCODNAT")) || wBase <= Currency()) return;
    wOrdem = ObservacaoAntecipacao(prEmp, prChave);
    AjusteAntecipacao(prEmp, prChave, wOrdem, ++wContador, wAliq, wBase);
    if (!PosicionaObservacao(prEmp, prChave, cTipoAntecipacao, wOrdem) || IntC195(O, "BDCODOBS") <= 0) return;
    bool wTaxa = false;
    Currency wDestino;
    for (int r = 1; r <= A->RecordCount() && !wTaxa; ++r) {
      A->SetRecNo(r);
      if (LinhaDaNota(A, prEmp, prChave) && MoedaC195(A, "BDALIQORIGEM") == wAliq) {
        wTaxa = true;
        wDestino = MoedaC195(A, "BDALIQDESTINO");
      }
    }
    if (!wTaxa) return;
    const Currency wICMS = RoundCurrency(wBase * (wDestino - wAliq) / Currency(100), 2);
    wSoma += wICMS;
    c.SetVLRICMS_Lay(wICMS);
    PosicionaObservacao(prEmp, prChave, cTipoAntecipacao, wOrdem);
    const int wAntes = J ? J->RecordCount() : 0;
    c.SetRegistro(true);
    if (J && J->RecordCount() > wAntes) wUltimo = J->GetRecNo();
  });
  // The entry's adjustments add up to its total: the last one takes the difference.
  if (J && wUltimo > 0 && wSoma > Currency() && wSoma != wTotal &&
      PosicionaObservacao(prEmp, prChave, cTipoAntecipacao, wOrdem)) {
    J->SetRecNo(wUltimo);
    J->Edit();
    const Currency wDiferenca = RoundCurrency(wTotal - wSoma, 2);
    J->FieldByName("BDVLRICMS").SetAsCurrency(MoedaC195(J, "BDVLRICMS") + wDiferenca);
    J->Post();
  }
}

}  // namespace escrita
