#include "import/writers/uImportacaoD195Padrao.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "core/uOKA_BASE_TTABCODAJUDBMGR.h"
#include "entries/headers/Observacao.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoD195Padrao_ {

constexpr int cTipoArquivoD195 = 100;
constexpr int cTipoSpedD195 = 103;
constexpr int cTipoAutomaticoD195 = 142;
constexpr int cTipoPlanosD195 = 144;
constexpr int cTipoEstadual147D195 = 147;
constexpr int cTipoEstadual167D195 = 167;

int IntD195(TDAOFactory* d, const char* c) { return TDAOFactory::CampoInteiro(d, c); }

bool LinhaDaEntradaD195(TDAOFactory* d, int prEmp, int prChave) {
  return d && !d->IsEmpty() && !d->Eof() && IntD195(d, "BDCODEMP") == prEmp && IntD195(d, "BDCHAVE") == prChave;
}

// A column of the import datasets only: written when the dataset has it.
void GravaSeHaD195(TDAOFactory& d, const char* c, const Variant& v) {
  if (TField* f = d.FindField(c)) f->SetAsVariant(v);
}

bool ModoBulkD195(TDAOFactory& d) { return d.GetHugeFileForTpIntegracao(); }

// While alive, a child manager shows every row it holds (not only those of its parent's row).
class TTodasLinhasD195 {
public:
  explicit TTodasLinhasD195(TDAOFactory* d) : FDAO(d), FSuspendia(d->GetLigacaoMestreSuspensa()) {
    FDAO->SetLigacaoMestreSuspensa(true);
  }
  ~TTodasLinhasD195() { FDAO->SetLigacaoMestreSuspensa(FSuspendia); }
  TTodasLinhasD195(const TTodasLinhasD195&) = delete;
  TTodasLinhasD195& operator=(const TTodasLinhasD195&) = delete;

private:
  TDAOFactory* FDAO;
  bool FSuspendia;
};

// Deletes the adjustments of one observation of an entry.
void ExcluiAjustesD195(TDAOFactory* J, int prEmp, int prChave, int prOrdem) {
  if (!J) return;
  TTodasLinhasD195 wTodas(J);
  for (int a = J->RecordCount(); a >= 1; --a) {
    J->SetRecNo(a);
    if (LinhaDaEntradaD195(J, prEmp, prChave) && IntD195(J, "BDORDEMOBS") == prOrdem) J->Delete();
  }
}

}  // namespace uImportacaoD195Padrao_

using namespace uImportacaoD195Padrao_;

// ---- D197 ----------------------------------------------------------------------------------------------

TImportacaoD197Padrao::TImportacaoD197Padrao(TComponent*)
    : FDAOCodAju(TOKA_BASE_TTABCODAJUMGR::CreateMGR(nullptr, false)) {
  InicializaVariaveis();
}

TImportacaoD197Padrao::~TImportacaoD197Padrao() = default;

void TImportacaoD197Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemObsLay = FOrdemOutObrLay = FCodProdLay = FAltCodProdLay =
      TRegistroImportacao::cInteiroNaoDado;
  FCodProdVincLay = 0;
  for (std::string* t : {&FCodItemLay, &FCodAjuPadLay, &FDescComplLay, &FCodProdArqLay, &FDescProdArqLay})
    *t = TRegistroImportacao::cTextoNaoDado;
  FBICMSLay = FAliqICMSLay = FVlrICMSLay = FOutVlrLay = TRegistroImportacao::cMoedaNaoDada;
  FOrigemProd = topSaida;
}

void TImportacaoD197Padrao::SetListaAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd,
                                                 Currency prAliqICMS) {
  FListaAliqProd.insert(IntToStr(prIndOper) + "|" + IntToStr(prCodEmp) + "|" + IntToStr(prChave) + "|" +
                        IntToStr(prCodProd) + "|" + prAliqICMS.ToFixed(2));
}

bool TImportacaoD197Padrao::GetAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd,
                                            Currency prAliqICMS) const {
  return FListaAliqProd.count(IntToStr(prIndOper) + "|" + IntToStr(prCodEmp) + "|" + IntToStr(prChave) + "|" +
                              IntToStr(prCodProd) + "|" + prAliqICMS.ToFixed(2)) > 0;
}

void TImportacaoD197Padrao::ResolveCodigoAjuste() {
  if (FCodAjuPadLay == TRegistroImportacao::cTextoNaoDado) return;
  TOKA_BASE_TTABCODAJUMGR& r = *FDAOCodAju;
  // The registry holds the rows of the last code asked for.
  if (r.IsEmpty() || r.CampoTexto("BDCODAJUPAD") != FCodAjuPadLay) {
    TTextoSQL w("select BDCODAJU, BDCODAJUPAD, BDDESCAJU from OKA_BASE_TTABCODAJU where BDCODAJUPAD = ");
    w.Literal(FCodAjuPadLay) << " order by BDDATAINI";
    r.CommandText(w.Texto());
  }
  if (r.IsEmpty()) return;
  r.First();
  TDAOFactory& d = *FDAOD197;
  d.FieldByName("BDCODAJU").SetAsInteger(r.CampoInteiro("BDCODAJU"));
  GravaSeHaD195(d, "bdCODAJUPAD", Variant(r.CampoTexto("BDCODAJUPAD")));
  GravaSeHaD195(d, "bdDESCAJU", Variant(r.CampoTexto("BDDESCAJU")));
}

void TImportacaoD197Padrao::SetRegistro(bool prLancaProd) {
  if (!FDAOD197) return;
  Toka_emp_tD197PadraoMGR& d = *FDAOD197;
  d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  if (FChaveLay > 0) d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (FOrdemObsLay > 0) d.FieldByName("BDORDEMOBS").SetAsInteger(FOrdemObsLay);
  if (FOrdemOutObrLay > 0) d.FieldByName("BDORDEMOUTOBR").SetAsInteger(FOrdemOutObrLay);
  d.SetMovProd(prLancaProd);
  if (FCodProdLay > 0) d.FieldByName("BDCODPROD").SetAsInteger(FCodProdLay);
  if (!prLancaProd) d.FieldByName("BDCODPROD").Clear();
  ResolveCodigoAjuste();
  TRegistroImportacao::GravaTexto(d, "BDDESCCOMPL", FDescComplLay);
  for (auto [c, v] : {std::pair{"BDBICMS", FBICMSLay}, std::pair{"BDALIQICMS", FAliqICMSLay},
                      std::pair{"BDVLRICMS", FVlrICMSLay}, std::pair{"BDOUTVLR", FOutVlrLay}})
    if (v > Currency()) d.FieldByName(c).SetAsCurrency(v);
  if (ModoBulkD195(d)) {
    d.SetSESSAO(d.GetSessaoImp());
  } else {
    if (FAltCodProdLay > 0) GravaSeHaD195(d, "bdALTCODPROD", Variant(FAltCodProdLay));
    if (FCodProdVincLay > 0) GravaSeHaD195(d, "bdCODPRODVINC", Variant(FCodProdVincLay));
    if (FDescProdArqLay != TRegistroImportacao::cTextoNaoDado)
      GravaSeHaD195(d, "bdDESCPROD", Variant(FDescProdArqLay));
    GravaSeHaD195(d, "BDORIGEMPROD", Variant(static_cast<int>(FOrigemProd)));
    GravaSeHaD195(d, "BDORDVINCPRO", Variant(++FOrdVincPro));
  }
  // The file's product code is the item code: the incoming side keeps it as the file's code, the
  // outgoing side as the company's exit code.
  if (FCodItemLay != TRegistroImportacao::cTextoNaoDado) FCodProdArqLay = FCodItemLay;
  if (FCodProdArqLay != TRegistroImportacao::cTextoNaoDado)
    GravaSeHaD195(d, FOrigemProd == topEntrada ? "bdCODPRODARQ" : "BDCODSAIDA", Variant(FCodProdArqLay));
  GravaSeHaD195(d, "bdCHAVESPED", Variant(FChaveSped));
  d.Post();
}

void TImportacaoD197Padrao::VerificaAliqICMSDuplicadas() {
  if (!FDAOD197) return;
  Toka_emp_tD197PadraoMGR& d = *FDAOD197;
  TTodasLinhasD195 wTodas(&d);
  // Adjustments of different codes never merge (the first one's code would stand for both).
  using TChaveGrupo = std::tuple<int, int, int, Currency, int, int>;
  struct TLinha {
    TChaveGrupo Chave;
    int RecNo;
  };
  std::vector<TLinha> wLinhas;
  for (int r = 1; r <= d.RecordCount(); ++r) {
    d.SetRecNo(r);
    wLinhas.push_back({{d.CampoInteiro("BDCODEMP"), d.CampoInteiro("BDCHAVE"), d.CampoInteiro("BDORDEMOBS"),
                        d.CampoMoeda("BDALIQICMS"), d.CampoInteiro("BDCODPROD"), d.CampoInteiro("BDCODAJU")},
                       r});
  }
  std::stable_sort(wLinhas.begin(), wLinhas.end(),
                   [](const TLinha& a, const TLinha& b) { return a.Chave < b.Chave; });
  // The first row of each group stays, with every column it has (session, origin, link, the file's
  // codes), and takes the group's sums; the other rows of the group go.
  std::vector<int> wExcluir;
  for (size_t i = 0; i < wLinhas.size();) {
    size_t j = i + 1;
    while (j < wLinhas.size() && wLinhas[j].Chave == wLinhas[i].Chave) ++j;
    if (j - i > 1) {
      std::map<std::string, std::pair<Currency, bool>> wSomas;
      for (size_t k = i; k < j; ++k) {
        d.SetRecNo(wLinhas[k].RecNo);
        for (const char* c : {"BDBICMS", "BDVLRICMS", "BDOUTVLR"}) {
          auto& s = wSomas[c];
          if (d.FieldByName(c).IsNull()) continue;
          s.first += d.FieldByName(c).AsCurrency();
          s.second = true;
        }
        if (k > i) wExcluir.push_back(wLinhas[k].RecNo);
      }
      d.SetRecNo(wLinhas[i].RecNo);
      d.Edit();
      for (const auto& [c, s] : wSomas)
        if (s.second) d.FieldByName(c).SetAsCurrency(s.first);
      d.Post();
    }
    i = j;
  }
  std::sort(wExcluir.rbegin(), wExcluir.rend());
  for (int r : wExcluir) {
    d.SetRecNo(r);
    d.Delete();
  }
}

// ---- D195 ----------------------------------------------------------------------------------------------

TImportacaoD195Padrao::TImportacaoD195Padrao(TComponent*) { InicializaVariaveis(); }

TImportacaoD195Padrao::~TImportacaoD195Padrao() = default;

void TImportacaoD195Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemObsLay = FCodObsLay = TRegistroImportacao::cInteiroNaoDado;
  FCodExpLay = FDescComplLay = TRegistroImportacao::cTextoNaoDado;
  FOrigemProd = topSaida;
}

bool TImportacaoD195Padrao::isEntrada() const { return FDaoD195 && FDaoD195->ClassNameIs("TOKA_EMP_TD195ENTMGR"); }

TDAOFactory* TImportacaoD195Padrao::GetDaoLancamento() const {
  return isEntrada() ? FImportacaoItemEntrada : FImportacaoItemSaida;
}

bool TImportacaoD195Padrao::ExisteTroca() { return FDAOAcoesTroca && FDAOAcoesTroca->GetPossuiDadosC195C197(); }

void TImportacaoD195Padrao::AplicaAcoes() {
  if (!FDAOAcoesTroca || !FDaoD195) return;
  FDAOAcoesTroca->SetDadosSpedD195(FDaoD195, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
}

void TImportacaoD195Padrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  if (FImportacaoMovPro) FImportacaoMovPro->PreencheParametroFiltroTroca(prParametro);
}

void TImportacaoD195Padrao::SetCodigoObservacao(TDAOFactory* prDAO, const std::string& prCodExp,
                                                bool prEditckCadastros) {
  if (!FObservacaoDAO || Trim(prCodExp).empty()) return;
  FObservacaoDAO->SetCodigoObservacao(prDAO, FCodEmpLay, prEditckCadastros, prCodExp);
}

bool TImportacaoD195Padrao::PosicionaObservacao(int prEmp, int prChave, int prTipo, int prOrdem) {
  TDAOFactory* O = FDaoD195;
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    if (LinhaDaEntradaD195(O, prEmp, prChave) && IntD195(O, "BDCODTIPO") == prTipo &&
        (prOrdem == -1 || IntD195(O, "BDORDEMOBS") == prOrdem))
      return true;
  }
  return false;
}

int TImportacaoD195Padrao::ProximaOrdem(int prEmp, int prChave) {
  // One above the entry's highest order: the order of whichever row is current could repeat one.
  TDAOFactory* O = FDaoD195;
  int wMaior = 0;
  for (int r = 1; r <= O->RecordCount(); ++r) {
    O->SetRecNo(r);
    if (LinhaDaEntradaD195(O, prEmp, prChave)) wMaior = std::max(wMaior, IntD195(O, "BDORDEMOBS"));
  }
  return wMaior + 1;
}

void TImportacaoD195Padrao::ExcluiObservacoesArquivo(int prEmp, int prChave) {
  TDAOFactory* O = FDaoD195;
  for (int r = O->RecordCount(); r >= 1; --r) {
    O->SetRecNo(r);
    if (!LinhaDaEntradaD195(O, prEmp, prChave)) continue;
    const int t = IntD195(O, "BDCODTIPO");
    if (t == cTipoAutomaticoD195 || t == cTipoEstadual147D195 || t == cTipoEstadual167D195) continue;
    ExcluiAjustesD195(FDaoD195->GetDAOOutrasObrigacoesTributaveis(), prEmp, prChave, IntD195(O, "BDORDEMOBS"));
    O->SetRecNo(r);
    O->Delete();
  }
}

void TImportacaoD195Padrao::SetRegistro(bool, bool prEditckCadastros) {
  if (!FDaoD195) return;
  TOKA_EMP_TD195PADRAOMGR& O = *FDaoD195;
  // The observations the state plans generated take precedence over the file's.
  for (int t : {cTipoEstadual147D195, cTipoEstadual167D195})
    if (O.SearchKey("BDCODEMP;BDCHAVE;BDCODTIPO", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(t)})) return;
  O.Append();
  if (ModoBulkD195(O)) O.SetSESSAO(O.GetSessaoImp());
  O.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  O.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  O.SetORDEMOBS(FOrdemObsLay);
  const bool wSped = O.Owner() && O.Owner()->InheritsFrom("TImportacaoSpedMGR");
  O.SetCODTIPO(wSped ? cTipoSpedD195 : cTipoArquivoD195);
  if (FCodExpLay != TRegistroImportacao::cTextoNaoDado && !Trim(FCodExpLay).empty())
    SetCodigoObservacao(&O, FCodExpLay, prEditckCadastros);
  TRegistroImportacao::GravaTexto(O, "BDDESCCOMPL", FDescComplLay);
  if (!ModoBulkD195(O)) GravaSeHaD195(O, "BDORIGEMPROD", Variant(static_cast<int>(FOrigemProd)));
  GravaSeHaD195(O, "bdCHAVESPED", Variant(FChaveSped));
  AplicaAcoes();
  O.Post();
}

void TImportacaoD195Padrao::LancaNovoRegistro(bool) {
  TDAOFactory* I = GetDaoLancamento();
  TDAOFactory* P = FDaoMovPro;
  if (!FDaoD195 || !FImportacaoD197 || !I || I->IsEmpty() || !P) return;
  TOKA_EMP_TD195PADRAOMGR& O = *FDaoD195;
  const int wEmp = IntD195(I, "BDCODEMP");
  const int wChave = IntD195(I, "BDCHAVE");
  // The entry's product lines, by record number (what is appended elsewhere never moves them); lines
  // under an item manager show those of its current item, so every item of the entry in turn.
  TDAOFactory* wItens = P->GetParent();
  std::vector<std::pair<int, int>> wLinhas;  // item record (0 without items), line record
  auto wDoItem = [&](int prItem) {
    for (int r = 1; r <= P->RecordCount(); ++r) {
      P->SetRecNo(r);
      if (LinhaDaEntradaD195(P, wEmp, wChave)) wLinhas.push_back({prItem, r});
    }
  };
  if (wItens) {
    std::vector<int> wRecs;
    for (int r = 1; r <= wItens->RecordCount(); ++r) {
      wItens->SetRecNo(r);
      if (LinhaDaEntradaD195(wItens, wEmp, wChave)) wRecs.push_back(r);
    }
    for (int r : wRecs) {
      wItens->SetRecNo(r);
      wDoItem(r);
    }
  } else {
    wDoItem(0);
  }
  if (wLinhas.empty()) return;
  TImportacaoD197Padrao& c = *FImportacaoD197;
  const bool wSped = O.Owner() && O.Owner()->InheritsFrom("TImportacaoSpedMGR");
  bool wExcluiu = false;
  int wContador = 1;
  for (auto [wItem, wLinha] : wLinhas) {
    if (wItens) wItens->SetRecNo(wItem);
    P->SetRecNo(wLinha);
    c.SetDAOD197(O.GetDAOOutrasObrigacoesTributaveis());
    // The plans' flags of this line: left as they are they tell the line the product-line writer
    // matched last.
    if (FDAOAcoesTroca)
      FDAOAcoesTroca->FiltraPlanosLinha([this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); });
    if (!ExisteTroca()) continue;
    if (wSped && !wExcluiu) {
      ExcluiObservacoesArquivo(wEmp, wChave);
      wExcluiu = true;
      if (wItens) wItens->SetRecNo(wItem);
      P->SetRecNo(wLinha);
    }
    int wOrdem;
    if (PosicionaObservacao(wEmp, wChave, cTipoPlanosD195)) {
      wOrdem = IntD195(&O, "BDORDEMOBS");
    } else {
      wOrdem = ProximaOrdem(wEmp, wChave);
      O.Append();
      O.FieldByName("BDCODEMP").SetAsInteger(wEmp);
      O.FieldByName("BDCHAVE").SetAsInteger(wChave);
      O.SetORDEMOBS(wOrdem);
      AplicaAcoes();
      if (IntD195(&O, "BDCODOBS") < 1) {
        O.Cancel();
      } else {
        if (ModoBulkD195(O)) {
          O.SetSESSAO(O.GetSessaoImp());
          GravaSeHaD195(O, "bdALTCODOBS", Variant(IntD195(&O, "BDCODOBS")));
        }
        O.Post();
      }
    }
    if (wItens) wItens->SetRecNo(wItem);
    P->SetRecNo(wLinha);
    c.InicializaVariaveis();
    c.SetCODEMP_Lay(IntD195(P, "BDCODEMP"));
    c.SetCHAVE_Lay(IntD195(P, "BDCHAVE"));
    c.SetORDEMOBS_Lay(wOrdem);
    c.SetORDEMOUTOBR_Lay(wContador);
    if (const int wProd = IntD195(P, "BDCODPROD"); wProd > 0) c.SetCODPROD_Lay(wProd);
    c.SetAltCodProdLay(IntD195(P, "bdALTCODPROD"));
    if (const std::string w = TDAOFactory::CampoTexto(P, "bdCODPRODARQ"); !w.empty()) c.SetCodProdArqLay(w);
    if (const std::string w = TDAOFactory::CampoTexto(P, "bdDESCPROD"); !w.empty()) c.SetDescProdArqLay(w);
    c.SetCODPRODVINCLay(IntD195(P, "bdCODPRODVINC"));
    c.SetBICMS_Lay(TDAOFactory::CampoMoeda(P, "BDBCICMS"));
    c.SetALIQICMS_Lay(TDAOFactory::CampoMoeda(P, "BDALIQICMS"));
    c.SetVLRICMS_Lay(TDAOFactory::CampoMoeda(P, "BDVLRICMS"));
    c.SetOUTVLR_Lay(Currency());
    c.SetDAOD195(FDaoD195);
    c.SetOrigemProd(topSaida);
    if (PosicionaObservacao(wEmp, wChave, cTipoPlanosD195, wOrdem) && IntD195(&O, "BDCODOBS") > 0)
      c.SetRegistro(true);
    ++wContador;
  }
  c.VerificaAliqICMSDuplicadas();
}

}  // namespace escrita
