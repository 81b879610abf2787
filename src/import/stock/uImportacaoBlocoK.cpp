#include "import/stock/uImportacaoBlocoK.h"

#include "core/uOKA_BASE_TTABCODPOSDBMGR.h"
#include "import/stock/uBlocoKDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoBlocoK_ {

bool DataDada(TDateTime d) { return d.Value > -1; }
bool QtdDada(Currency c) { return c > Currency(-1); }
// Compared as written (untrimmed) or trimmed, as each field of the file is.
bool TextoDado(const std::string& s) { return s != "#"; }
bool TextoAparadoDado(const std::string& s) { return Trim(s) != "#"; }

void Int(TDAOFactory* d, const char* c, int v) { d->FN(c).SetAsInteger(v); }
void Txt(TDAOFactory* d, const char* c, const std::string& v) { d->FN(c).SetAsString(v); }
void Dt(TDAOFactory* d, const char* c, TDateTime v) { d->FN(c).SetAsDateTime(v); }
void Moeda(TDAOFactory* d, const char* c, Currency v) { d->FN(c).SetAsCurrency(v); }

void Sessao(TDAOFactory* d) {
  if (d->GetSessaoImp() > 0) d->FN("BDSESSAO").SetAsInteger(d->GetSessaoImp());
}

int AnoMes(TDateTime d) { return YearOf(d) * 100 + MonthOf(d); }

std::string IE(const std::string& s) { return s == "#" || Trim(s).empty() ? std::string("ISENTO") : s; }

// Appends a child row with its session, company and parent key, numbered from 1 within the
// parent (the count restarts whenever the parent key differs from the previous row's).
void AnexaFilho(TDAOFactory* d, int prEmp, int prChave, int& prChaveAnt, int& prOrdem) {
  d->Append();
  Sessao(d);
  if (prEmp > -1) Int(d, "BDCODEMP", prEmp);
  if (prChave > -1) Int(d, "BDCHAVE", prChave);
  if (prChave != prChaveAnt) {
    prChaveAnt = prChave;
    prOrdem = 0;
  }
  Int(d, "BDORDEM", ++prOrdem);
}

// The next session key of a company (its own count: a company met again goes on from its last).
int ProximaChave(std::map<int, int>& prChaves, int prEmp) { return ++prChaves[prEmp]; }

}  // namespace uImportacaoBlocoK_

using namespace uImportacaoBlocoK_;

// ---- K200 -------------------------------------------------------------------------------------

void CondicaoDataBlocoK(TTextoSQL& prSQL, TTextoSQL::TTrecho prColuna, TDateTime prData) {
  prSQL << " AND " << prColuna;
  if (prData.Value > 0) {
    prSQL << " = ";
    prSQL.Data(prData);
  } else {
    prSQL << " IS NULL";
  }
}

bool TImportacaoK200::EstoqueGravado(int prCodEmp, int prRef, TDateTime prData, int prPosseArquivo,
                                     const std::string& prCodSaida, int prCodTer, const std::string& prCNPJ,
                                     const std::string& prIE) {
  TTextoSQL w("SELECT FIRST 1 1 FROM OKA_EMP_TMOVK200 WHERE BDCODEMP = ");
  w << prCodEmp << " AND BDREFLAN = " << prRef;
  CondicaoDataBlocoK(w, "BDDATAESTFIM", prData);
  w << " AND BDCODPOSSE = " << prPosseArquivo + 1 << " AND BDCODPROD = FN_BLOCOK_PRODUTO(" << prCodEmp << ", ";
  w.Literal(Trim(prCodSaida)) << ", 0) AND COALESCE(BDCODTER, 0) = COALESCE(";
  if (prCodTer > 0) w << "(SELECT P.BDCODTER FROM TTERCEIRO P WHERE P.BDCODTER = " << prCodTer << "), ";
  w << "FN_BLOCOK_PARTICIPANTE(";
  w.Literal(Trim(prCNPJ)) << ", ";
  w.Literal(Trim(prIE)) << "), 0)";
  return !TConexaoBanco::Atual().ValorSQL(w.Texto()).IsNull();
}

TImportacaoK200::TImportacaoK200(TComponent* prOwner) : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK200MGR::CreateMgr(this, true, true, true);
}

TImportacaoK200::~TImportacaoK200() {
  FDAOTerceiro = nullptr;
  FDAOProduto = nullptr;
}

void TImportacaoK200::SetDadosTerceiros() {
  if (FLay.CodTerLay <= 0 || !FDAOTerceiro) return;
  if (!FDAOTerceiro->SearchKey("BDCODTER", {Variant(FLay.CodTerLay)})) return;
  FLay.NomeTerLay = FDAOTerceiro->CampoTexto("BDNOMETER");
  FLay.CGCTerLay = FDAOTerceiro->CampoTexto("BDCGCTER");
}

void TImportacaoK200::SetRegistro() {
  SetDadosTerceiros();
  TDAOFactory* d = FMgr;
  d->Append();
  FChaveSeq = ProximaChave(FChaves, FLay.CodEmpLay);
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Int(d, "BDCHAVE", FChaveSeq);
  if (FLay.CodTerLay > 0) Int(d, "BDCODTER", FLay.CodTerLay);
  if (TextoDado(FLay.CGCTerLay)) Txt(d, "BDCNPJ", FLay.CGCTerLay);
  Txt(d, "BDIETER", IE(FLay.IETerLay));
  if (TextoDado(FLay.NomeTerLay)) Txt(d, "BDNOMETER", FLay.NomeTerLay);
  if (FLay.CodProdLay > -1) Int(d, "BDCODPROD", FLay.CodProdLay);
  if (FLay.CodPosseLay > -1) Int(d, "BDCODPOSSE", FLay.CodPosseLay + 1);
  if (QtdDada(FLay.QtdEstoqueLay)) Moeda(d, "BDQTDESTOQUE", FLay.QtdEstoqueLay);
  if (DataDada(FLay.DataEstFimLay)) Dt(d, "BDDATAESTFIM", FLay.DataEstFimLay);
  if (FLay.RefLanLay > -1) Int(d, "BDREFLAN", FLay.RefLanLay);
  if (TextoAparadoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (d->GetHugeFileForTpIntegracao()) Sessao(d);
  d->Post();
}

// ---- K220 -------------------------------------------------------------------------------------

TImportacaoK220::TImportacaoK220(TComponent* prOwner) : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVESTOQUEK220MGR::CreateMgr(this, true, true, true);
}

TImportacaoK220::~TImportacaoK220() { FDaoProduto = nullptr; }

void TImportacaoK220::SetRegistro() {
  FChaveSeq = ProximaChave(FChaves, FLay.CodEmpLay);
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Int(d, "BDCHAVE", FChaveSeq);
  Sessao(d);
  if (DataDada(FLay.DataMovLay)) {
    Dt(d, "BDDATAMOV", FLay.DataMovLay);
    Int(d, "BDREFLAN", AnoMes(FLay.DataMovLay));
  }
  if (FLay.CodProdOriLay > -1) Int(d, "BDCODPROD", FLay.CodProdOriLay);
  if (QtdDada(FLay.QuantidadeLay)) Moeda(d, "BDQTDMOV", FLay.QuantidadeLay);
  if (QtdDada(FLay.QuantidadeDestLay)) Moeda(d, "BDQTDDEST", FLay.QuantidadeDestLay);
  if (TextoAparadoDado(FLay.DescProdOri)) Txt(d, "BDDESCPROD", FLay.DescProdOri);
  if (TextoAparadoDado(FLay.DescProdDest)) Txt(d, "BDDESCPRODDEST", FLay.DescProdDest);
  if (FLay.CodProdDestLay > -1) Int(d, "BDCODPRODDEST", FLay.CodProdDestLay);
  if (TextoAparadoDado(FLay.CodProdOriArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdOriArqLay);
  if (TextoAparadoDado(FLay.CodProdDestArqLay)) Txt(d, "BDCODSAIDADEST", FLay.CodProdDestArqLay);
  d->Post();
}

// ---- K230/K250 and K235/K255 ------------------------------------------------------------------

TImportacaoK235K255::TImportacaoK235K255(TComponent* prOwner, TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* prMgr)
    : TComponent(prOwner), FMgr(prMgr) {}

void TImportacaoK235K255::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  FOrdem = (FChave == FChaveAnt && FLay.CodEmpLay == FEmpAnt) ? FOrdem + 1 : 1;
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Sessao(d);
  if (FLay.QtdLay > -1) d->FN("BDQTDCONSUMIDA").SetAsFloat(FLay.QtdLay);
  if (DataDada(FLay.DataSaidaLay)) Dt(d, "BDDATASAIDA", FLay.DataSaidaLay);
  if (FChave > 0) Int(d, "BDCHAVE", FChave);
  if (FOrdem > 0) Int(d, "BDORDEM", FOrdem);
  if (FLay.CodRegistro > -1) Int(d, "BDCODREG", FLay.CodRegistro);
  if (TextoAparadoDado(FLay.CodProdSubArqLay)) Txt(d, "BDCODSAIDASUB", FLay.CodProdSubArqLay);
  if (TextoAparadoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (TextoAparadoDado(FLay.CodProProduzido)) Txt(d, "BDCODSAIDAK230K250", FLay.CodProProduzido);
  FChaveAnt = FChave;
  FEmpAnt = FLay.CodEmpLay;
  d->Post();
}

TImportacaoK230K250::TImportacaoK230K250(TComponent* prOwner) : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK230_K250MGR::CreateMgr(this, true, true, true);
  FFilho = new TImportacaoK235K255(this, FMgr->GetOKA_EMP_TMOVOSINSUMOSK235_K255());
}

TImportacaoK230K250::~TImportacaoK230K250() = default;

void TImportacaoK230K250::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Sessao(d);
  // K230 and K250 lines share one sequence per company.
  FChaveSeq = ProximaChave(FChaves, FLay.CodEmpLay);
  Int(d, "BDCHAVE", FChaveSeq);
  if (DataDada(FLay.DataProdIniLay)) {
    Dt(d, "BDDATAPRODINI", FLay.DataProdIniLay);
    Int(d, "BDREFLAN", AnoMes(FLay.DataProdIniLay));
  }
  if (FLay.QtdProdLay > -1) d->FN("BDQTDPROD").SetAsFloat(FLay.QtdProdLay);
  if (TextoAparadoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (FLay.CodRegistro != 0) {
    Int(d, "BDINDUSTRIALIZADOCAO", 1);
  } else {
    if (DataDada(FLay.DataProdFinLay)) Dt(d, "BDDATAPRODFIN", FLay.DataProdFinLay);
    if (TextoAparadoDado(FLay.OrdemProdLay)) Txt(d, "BDORDEMPROD", FLay.OrdemProdLay);
    Int(d, "BDINDUSTRIALIZADOCAO", 0);
  }
  d->Post();
}

// ---- K210/K215 --------------------------------------------------------------------------------

TImportacaoK215::TImportacaoK215(TComponent* prOwner, TOKA_EMP_TMOVK215MGR* prMgr) : TComponent(prOwner), FMgr(prMgr) {}

void TImportacaoK215::SetRegistro() {
  TDAOFactory* d = FMgr;
  AnexaFilho(d, FLay.CodEmpLay, FLay.ChaveLay, FChaveAnt, FOrdem);
  if (TextoDado(FLay.CodSaidaLay)) Txt(d, "BDCODSAIDA", FLay.CodSaidaLay);
  if (QtdDada(FLay.QtdProdLay)) Moeda(d, "BDQTDPRODK215", FLay.QtdProdLay);
  d->Post();
}

TImportacaoK210::TImportacaoK210(TComponent* prOwner) : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK210MGR::CreateMgr(this, false, true, true);
  FMgr->GetOKA_EMP_TMOVK215()->SetSessaoImp(FMgr->GetSessaoImp());
  FFilho = new TImportacaoK215(this, FMgr->GetOKA_EMP_TMOVK215());
  FSessao = FMgr->GetSessaoImp();
}

TImportacaoK210::~TImportacaoK210() = default;

void TImportacaoK210::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  if (FSessao > 0) Int(d, "BDSESSAO", FSessao);
  Int(d, "BDCHAVE", ++FChaveLay);
  if (TextoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (TextoDado(FLay.OrdemProdLay)) Txt(d, "BDORDEMPROD", FLay.OrdemProdLay);
  if (DataDada(FLay.DataIniProdLay)) Dt(d, "BDDATAINIPROD", FLay.DataIniProdLay);
  if (FRefLanLay > -1) Int(d, "BDREFERENCIA", FRefLanLay);
  if (DataDada(FLay.DataFimProdLay)) Dt(d, "BDDATAFIMPROD", FLay.DataFimProdLay);
  if (QtdDada(FLay.QtdProdLay)) Moeda(d, "BDQTDPROD", FLay.QtdProdLay);
  d->Post();
}

// ---- K260/K265 --------------------------------------------------------------------------------

TImportacaoK265::TImportacaoK265(TComponent* prOwner, TOKA_EMP_TMOVK265MGR* prMgr) : TComponent(prOwner), FMgr(prMgr) {}

void TImportacaoK265::SetRegistro() {
  TDAOFactory* d = FMgr;
  AnexaFilho(d, FLay.CodEmpLay, FLay.ChaveLay, FChaveAnt, FOrdem);
  if (TextoDado(FLay.CodSaidaLay)) Txt(d, "BDCODSAIDA", FLay.CodSaidaLay);
  if (QtdDada(FLay.QtdRetornada)) Moeda(d, "BDQTDRETORNADA", FLay.QtdRetornada);
  if (QtdDada(FLay.QtdConsumida)) Moeda(d, "BDQTDCONSUMIDA", FLay.QtdConsumida);
  d->Post();
}

TImportacaoK260::TImportacaoK260(TComponent* prOwner) : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK260MGR::CreateMgr(this, false, true, true);
  FFilho = new TImportacaoK265(this, FMgr->GetOKA_EMP_TMOVK265());
}

TImportacaoK260::~TImportacaoK260() = default;

void TImportacaoK260::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Int(d, "BDCHAVE", ++FChaveLay);
  Sessao(d);
  if (TextoDado(FLay.CodSaidaLay)) Txt(d, "BDCODSAIDA", FLay.CodSaidaLay);
  if (TextoDado(FLay.OrdemProdLay)) Txt(d, "BDORDEMPROD", FLay.OrdemProdLay);
  if (DataDada(FLay.DataIniProdLay)) Dt(d, "BDDATAINIPROD", FLay.DataIniProdLay);
  if (FRefLanLay > -1) Int(d, "BDREFERENCIA", FRefLanLay);
  if (DataDada(FLay.DataFimProdLay)) Dt(d, "BDDATAFIMPROD", FLay.DataFimProdLay);
  if (QtdDada(FLay.QtdSaidaLay)) Moeda(d, "BDQTDSAIDA", FLay.QtdSaidaLay);
  if (QtdDada(FLay.QtdRetorno)) Moeda(d, "BDQTDRETORNO", FLay.QtdRetorno);
  d->Post();
}

// ---- K270/K275 and K280 -----------------------------------------------------------------------

TImportacaoK275::TImportacaoK275(TComponent* prOwner, TOKA_EMP_TMOVK275MGR* prMgr) : TComponent(prOwner), FMgr(prMgr) {}

void TImportacaoK275::SetRegistro() {
  TDAOFactory* d = FMgr;
  AnexaFilho(d, FLay.CodEmpLay, FLay.ChaveLay, FChaveAnt, FOrdem);
  if (TextoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (TextoDado(FLay.CodProdArqSubLay)) Txt(d, "BDCODSAIDASUB", FLay.CodProdArqSubLay);
  if (QtdDada(FLay.QtdPositivaLay)) Moeda(d, "BDQTDPOSITIVAK275", FLay.QtdPositivaLay);
  if (QtdDada(FLay.QtdNegativaLay)) Moeda(d, "BDQTDNEGATIVAK275", FLay.QtdNegativaLay);
  d->Post();
}

TImportacaoK270::TImportacaoK270(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta)
    : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK270MGR::CreateMgr(this, false, true, true);
  FMgr->SetObjListaDaoConsulta(prListaObjConsulta);
  FMgr->AdicionarListaDAOConsulta();
  FFilho = new TImportacaoK275(this, FMgr->GetOKA_EMP_TMOVK275());
}

TImportacaoK270::~TImportacaoK270() = default;

void TImportacaoK270::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Int(d, "BDCHAVE", ++FChaveLay);
  Sessao(d);
  if (TextoDado(FLay.CodSaidaLay)) Txt(d, "BDCODSAIDA", FLay.CodSaidaLay);
  int wOrigem = 0;
  if (TextoDado(FLay.CodOrigemLay) && TryStrToInt(Trim(FLay.CodOrigemLay), wOrigem)) Int(d, "BDCODIGO", wOrigem);
  if (TextoDado(FLay.OrdemProdLay)) Txt(d, "BDORDEMPROD", FLay.OrdemProdLay.substr(0, 30));
  if (DataDada(FLay.DataIniProdLay)) Dt(d, "BDDATAINIPROD", FLay.DataIniProdLay);
  if (FRefLanLay > -1) Int(d, "BDREFERENCIA", FRefLanLay);
  if (DataDada(FLay.DataFimProdLay)) Dt(d, "BDDATAFIMPROD", FLay.DataFimProdLay);
  if (QtdDada(FLay.QtdPositivaLay)) Moeda(d, "BDQTDPOSITIVA", FLay.QtdPositivaLay);
  if (QtdDada(FLay.QtdNegativa)) Moeda(d, "BDQTDNEGATIVA", FLay.QtdNegativa);
  d->Post();
}

TImportacaoK280::TImportacaoK280(TComponent* prOwner, TObjListaDAOConsulta* prListaObjConsulta)
    : TComponent(prOwner) {
  FMgr = TOKA_EMP_TMOVK280MGR::CreateMgr(this, false, true, true);
  FMgr->SetObjListaDaoConsulta(prListaObjConsulta);
  FMgr->AdicionarListaDAOConsulta();
}

TImportacaoK280::~TImportacaoK280() = default;

void TImportacaoK280::SetRegistro() {
  TDAOFactory* d = FMgr;
  d->Append();
  if (FLay.CodEmpLay > -1) Int(d, "BDCODEMP", FLay.CodEmpLay);
  Sessao(d);
  Int(d, "BDCHAVE", ++FChaveLay);
  if (FLay.CodPosseLay > -1)
    if (TOKA_BASE_TTABCODPOSMGR* p = FMgr->GetOKA_BASE_TTABCODPOSExistentes())
      for (p->First(); !p->Eof(); p->Next())
        if (Trim(p->CampoTexto("BDCODPOSSEEX")) == std::to_string(FLay.CodPosseLay)) {
          Int(d, "BDCODPOSSE", p->CampoInteiro("BDCODPOSSE"));
          break;
        }
  if (TextoDado(FLay.CodProdArqLay)) Txt(d, "BDCODSAIDA", FLay.CodProdArqLay);
  if (FReferenciaLay > -1) Int(d, "BDREFERENCIA", FReferenciaLay);
  if (DataDada(FLay.DataEstqLay)) Dt(d, "BDDATAESTOQUE", FLay.DataEstqLay);
  if (QtdDada(FLay.QtdCorPosLay)) Moeda(d, "BDQTDCORPOS", FLay.QtdCorPosLay);
  if (QtdDada(FLay.QtdCorNegLay)) Moeda(d, "BDQTDCORNEG", FLay.QtdCorNegLay);
  if (TextoDado(FLay.CgcTerLay)) Txt(d, "BDCNPJ", FLay.CgcTerLay);
  Txt(d, "BDIETER", IE(FLay.IETerLay));
  d->Post();
}

}  // namespace escrita
