// Consumer documents of the SPED importer: the model-02 notes (C300 to C390: the daily summary with
// its analytic lines and items, the single note with its items, their ST complements and analytic
// lines), the passenger tickets (D300 to D310, and the daily movement summary D400 with its
// documents D410, cancelled tickets D411 and values by municipality D420) and the CF-e SAT coupons
// (C800 with their SAT equipment, C850). Every document becomes an exit of the exits' session; the
// rows of its registers hang on it there.

#include <algorithm>
#include <cmath>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uImportacaoLancamento1250.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "entries/sped/uOKA_EMP_TC300350.h"
#include "entries/sped/uOKA_EMP_TD400.h"
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC850Padrao.h"
#include "import/writers/uImportacaoD400Padrao.h"
#include "import/writers/uImportacaoRMDPadrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "import/writers/uOKA_EMP_TRESMOVDIARIODBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "redz/uOKA_BASE_TEQUIPASATDBMGR.h"

namespace escrita {

namespace uImportacaoSpedMGRConsumidor_ {

// An integer field: its value, 0 when blank or not a whole number.

// A floating value of the file (decimal comma), 0 when not a number.
double RealCampo(const std::string& prTexto) {
  std::string t = Trim(prTexto);
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty()) return 0;
  char* wFim = nullptr;
  const double v = std::strtod(t.c_str(), &wFim);
  return wFim && *wFim == '\0' && std::isfinite(v) ? v : 0;
}

// ICMS × 100 / base at two places when both are positive, else 0.
Currency AliquotaEfetiva(Currency prICMS, Currency prBase) {
  if (prICMS <= Currency() || prBase <= Currency()) return Currency();
  return RoundCurrency(prICMS * Currency(100) / prBase, 2);
}

}  // namespace uImportacaoSpedMGRConsumidor_

using namespace uImportacaoSpedMGRConsumidor_;

// ---- Managers of the group ------------------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresConsumidor() {
  FListaProdC370.clear();
  FDocumentosD410.clear();
  FVlrTotalD400 = Currency();
  FCupomCancelado = false;
  FRcEquipSatCfe = 0;
  FAliquotasCupomPendentes = false;
  FPacoteBilhetes = TPacoteSped();
  const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();
  // The PIS/COFINS rows of the model-02 notes hang on their exits, in the exits' session.
  FC300350SaiDAO = TOKA_EMP_TC300350SAIMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FC300350SaiDAO->SetSessaoImp(wSessao);
  FLancamentoSaidaDAO->AddAggregateDAO(FC300350SaiDAO);
  // The C850 rows hang on the item lines, as the C190 rows.
  FC850SaiDAO = TOKA_EMP_TC850SAIMGR::CreateMgr(FLancamentoItemSaidaDAO, true, false, true, true);
  FC850SaiDAO->SetSessaoImp(wSessao);
  FLancamentoItemSaidaDAO->AddAggregateDAO(FC850SaiDAO);
  FImportacaoLancamentoC850SAI = std::make_shared<TImportacaoC850SAI>(this);
  FImportacaoLancamentoC850SAI->SetDAOC850(FC850SaiDAO);
  FImportacaoLancamentoC850SAI->SetImportacaoMovItem(FImportacaoItemLancamentoSaida);
  // The ST complements of the product lines (C380), on the satellite of the exits' product lines.
  FImportacaoC380 = std::make_shared<TImportacaoLancamentoC380>(this);
  if (auto* p = dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR")))
    FImportacaoC380->SetDaoMov1250(p->GetDAOC380());
  // Tickets: their rows are staged in the exits' session and copied by their own managers after
  // the exits' commit, under the exit's final key; the daily movement summaries in a session of
  // their own.
  FD400SaiDAO = Guarda(TOKA_EMP_TD400SAIMGR::CreateMgr(this, true, true, true, FEMP_EXP_REG_D300));
  FD411SaiDAO = Guarda(TOKA_EMP_TD411SAIMGR::CreateMgr(this, true, true, true, FEMP_EXP_REG_D300));
  FD420SaiDAO = Guarda(TOKA_EMP_TD420SAIMGR::CreateMgr(this, true, true, true, FEMP_EXP_REG_D300));
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FD400SaiDAO), static_cast<TDAOFactory*>(FD411SaiDAO),
                         static_cast<TDAOFactory*>(FD420SaiDAO)})
    d->SetSessaoImp(wSessao);
  FRMDDAO = Guarda(TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(this, true, true, 1));
  FRMDBancoDAO = Guarda(TOKA_EMP_TRESMOVDIARIOMGR::CreateMgr(this, false));
  FRMDBancoDAO->GetConsulta(Variant(FCodEmp));
  FImportacaoD400 = std::make_shared<TImportacaoD400Padrao>(this);
  FImportacaoD400->SetDAOD400(FD400SaiDAO);
  FImportacaoD400->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD411 = std::make_shared<TImportacaoD411Padrao>(this);
  FImportacaoD411->SetDAOD411(FD411SaiDAO);
  FImportacaoD411->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD420 = std::make_shared<TImportacaoD420Padrao>(this);
  FImportacaoD420->SetDAOD420(FD420SaiDAO);
  FImportacaoD420->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoRMD = std::make_shared<TImportacaoRMDPadrao>(this);
  FImportacaoRMD->SetDAORMD(FRMDDAO);
  FImportacaoRMD->SetDAORMDBanco(FRMDBancoDAO);
  FParGerConsumidor = Guarda(TTPARGERMGR::CreateMgr(this));
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetGerenciadoresBilhetes() const {
  if (!FD400SaiDAO) return {};
  // The summaries first: their confirmation gives the staged ticket rows their final codes.
  return {FRMDDAO, FD400SaiDAO, FD411SaiDAO, FD420SaiDAO};
}

std::vector<TDAOFactory*> TImportacaoSpedMGR::GetSessaoConsumidor() const {
  std::vector<TDAOFactory*> l = GetGerenciadoresBilhetes();
  if (FImportacaoC380 && FImportacaoC380->GetDaoMov1250()) l.push_back(FImportacaoC380->GetDaoMov1250());
  return l;
}

void TImportacaoSpedMGR::CheckWriteBilhetes(bool prForce) {
  if (!prForce || !FD400SaiDAO) return;
  for (TDAOFactory* d : GetGerenciadoresBilhetes()) {
    FPacoteBilhetes.FDAO = d;
    EnviaPacote(FPacoteBilhetes, true, mpSemTesteVazio);
  }
  // The ST complements of the exits' product lines are no detail of them: flushed here.
  if (FImportacaoC380 && FImportacaoC380->GetDaoMov1250()) {
    FPacoteBilhetes.FDAO = FImportacaoC380->GetDaoMov1250();
    EnviaPacote(FPacoteBilhetes, true, mpSemTesteVazio);
  }
  FPacoteBilhetes.FDAO = nullptr;
}

// ---- Shared steps of the consumer documents ---------------------------------------------------------

namespace uImportacaoSpedMGRConsumidor_ {

// The participant of model documents: its code (-1 for none), name, state and CPF/CNPJ.
struct TParticipanteModelo {
  int FCodigo = -1;
  std::string FNome, FUF, FCNPJ;
};

TParticipanteModelo ParticipanteModelo(int prCodigo) {
  TParticipanteModelo p;
  if (prCodigo <= 0) return p;
  p.FCodigo = prCodigo;
  // The participant's state is its city's.
  TTextoSQL q("SELECT T.BDNOMETER, UF.BDSIGLAUF, T.BDCGCTER FROM TTERCEIRO T LEFT JOIN TCIDADE C ON C.BDCODCID = "
              "T.BDCODCID LEFT JOIN TUF UF ON UF.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
  q << prCodigo;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  if (!l.empty()) {
    p.FNome = Trim(l[0][0].AsStringDef());
    p.FUF = Trim(l[0][1].AsStringDef());
    p.FCNPJ = Trim(l[0][2].AsStringDef());
  }
  return p;
}

}  // namespace uImportacaoSpedMGRConsumidor_

// ---- C300 to C390 -------------------------------------------------------------------------------------

bool TImportacaoSpedMGR::IniciaDocumentoModelo(const std::string& prModelo, int prCampoSerie, int prCampoNumIni,
                                               int prCampoNumFim, int prCampoData) {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r) return false;
  FIsServicoC100 = FNotIsValido = FPossuiProdutos = false;
  FListaProdC370.clear();
  r->LimpaLancamentoEntSaiFields();
  const std::string wDataTexto = Trim(Campo(prCampoData));
  const TDateTime wData = GetDataFormatada(wDataTexto);
  r->FLancarNF = GetLancarNF(1, 0, false, wData);
  if (!r->FLancarNF) {
    r->FIndOper = -1;
    return false;
  }
  const TParticipanteModelo p = ParticipanteModelo(GetEditCodigoValor(FEditCodTerMod2));
  FAltCodTer = 0;
  r->FCodTer = p.FCodigo;
  r->FCGCTer = p.FCNPJ;
  r->FNumDocIni = StrToIntDef(Trim(Campo(prCampoNumIni)), -1);
  r->FNumDocFim = StrToIntDef(Trim(Campo(prCampoNumFim)), -1);
  r->FModelo = prModelo;
  r->FEspecie = GetEspecieTabela(prModelo);
  r->FSerie = Campo(prCampoSerie);
  r->FSubSerie = Campo(prCampoSerie + 1);
  r->FEmitente = 0;
  r->FCodSitNF = 0;
  r->FIndOper = 1;
  r->FDataEmissao = r->FDataEntSai = wData;
  r->FAltCodTer = 0;
  r->FNomeTer = p.FNome;
  r->FSiglaUFTer = p.FUF.empty() ? std::string("#") : p.FUF;
  std::string wChave = "NOTA=#SAI#" + prModelo + "#" + r->FSerie + "#" + IntToStr(r->FNumDocIni) + "#" + wDataTexto + "#";
  wChave.erase(std::remove(wChave.begin(), wChave.end(), ' '), wChave.end());
  r->FChaveSped = wChave;
  return true;
}

void TImportacaoSpedMGR::SetDadosC300() {
  // C300 (summary): model 2, series 3, numbers 5 and 6, date 7, PIS 9, COFINS 10; C350 (single
  // note, whose register has no model field: always model 02): series 2, number 4, date 5, PIS 10,
  // COFINS 11.
  const bool wResumo = UpperCase(Trim(Campo(1))) == "C300";
  const bool wImportado = wResumo ? IniciaDocumentoModelo(Trim(Campo(2)), 3, 5, 6, 7) : IniciaDocumentoModelo("02", 2, 4, 4, 5);
  if (!wImportado) return;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  SetDadosLancamento(false);
  if (r->FChave <= 0 || !FC300350SaiDAO) return;
  FC300350SaiDAO->Append();
  FC300350SaiDAO->SetCODEMP(FCodEmp);
  FC300350SaiDAO->SetCHAVE(r->FChave);
  FC300350SaiDAO->SetVLRTOTPIS(GetValorExt(Campo(wResumo ? 9 : 10)));
  FC300350SaiDAO->SetVLRTOTCOFINS(GetValorExt(Campo(wResumo ? 10 : 11)));
  TRegistroImportacao::GravaSessao(*FC300350SaiDAO);
  FC300350SaiDAO->Post();
}

void TImportacaoSpedMGR::SetDadosC350() { SetDadosC300(); }

void TImportacaoSpedMGR::SetDadosC320() {
  if (!DocumentoImportado() || !FLancamentoItemEntSaiFields) return;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  f->LimpaLancamentoItemEntSaiFields();
  f->FChave = FLancamentoEntSaiFields->FChave;
  f->FCODNAT = GetNaturezaCFOP(Campo(3));
  f->FBASEICMS = GetValorCurr(Campo(6));
  f->FVLRICMS = GetValorCurr(Campo(7));
  f->FVLRCONTAB = GetValorCurr(Campo(5));
  f->FALIQICMS = GetValorCurr(Campo(4));
  f->FCSTICMS = Trim(Campo(2));
  f->FVlrContOriginal = f->FVLRCONTAB;
  f->FBaseImcsOriginal = f->FBASEICMS;
  f->FIPIOriginal = f->FSTOriginal = Currency();
  int wCodigo = 0, wAlt = 0;
  std::string wTexto;
  if (SetCodigoObservacao(wCodigo, wAlt, Campo(9), wTexto)) {
    f->FCODOBS = Variant(wCodigo);
    f->FAltCodOBS = wAlt;
    f->FNOMEOBS = wTexto;
  }
  // Without product lines the analytic line of a summary is its item line, written once (written
  // again by each C321, the line counted its value once per item; without C321 it was lost).
  if (UpperCase(Trim(Campo(1))) == "C320" && !(GetCheckBoxChecked(FEditckLancamentoProduto) && GetLancaProdutos(1)))
    SetDadosItemLancamento(false);
}

void TImportacaoSpedMGR::SetDadosC321() {
  if (!DocumentoImportado() || !FLancamentoProdutosFields || !FLancamentoItemEntSaiFields) return;
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  const TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  p->LimpaLancamentoProdutosFields();
  if (GetCheckBoxChecked(FEditckLancamentoProduto) && GetLancaProdutos(1)) {
    FPossuiProdutos = true;
    p->FChave = f->FChave;
    p->FCODNAT = f->FCODNAT;
    p->FCODPRODARQ = Campo(2);
    p->FCSTICMS = f->FCSTICMS;
    p->FALIQICMS = f->FALIQICMS;
    p->FQTDITEM = GetValorCurr(Campo(3));
    p->FVLRITEM = GetValorCurr(Campo(5));
    p->FVLRDESC = GetValorCurr(Campo(6));
    p->FBCICMS = GetValorCurr(Campo(7));
    p->FVLRICMS = GetValorCurr(Campo(8));
    p->FVLRPIS = GetValorCurr(Campo(9));
    p->FVLRCOFINS = GetValorCurr(Campo(10));
    p->FCHAVESPED = FLancamentoEntSaiFields->FChaveSped;
    SetDadosLancamentoProdutos();
  }
}

void TImportacaoSpedMGR::SetDadosC370() {
  if (!DocumentoImportado() || !FLancamentoProdutosFields) return;
  FLancamentoProdutosFields->LimpaLancamentoProdutosFields();
  if (!GetCheckBoxChecked(FEditckLancamentoProduto) || !GetLancaProdutos(1)) return;
  TProdutosC170 p;
  p.FCodItem = Campo(3);
  p.FQtd = GetValorCurr(Campo(4));
  p.FVlrItem = GetValorCurr(Campo(6));
  p.FVlrDesc = GetValorCurr(Campo(7));
  FListaProdC370.push_back(std::move(p));
}

namespace uImportacaoSpedMGRConsumidor_ {

// One C380 line (fields as read) on the ST-complement writer, under the product line's orders.
void GravaC380(TImportacaoLancamentoC380& w, int prCodEmp, int prChave, int prOrdem, int prOrdemPro,
               const std::vector<std::string>& c) {
  auto C = [&c](size_t i) { return i < c.size() ? c[i] : std::string(); };
  w.InicializaVariaveis();
  w.SetCodEmpLay(prCodEmp);
  w.SetChaveLay(prChave);
  w.SetOrdemLay(prOrdem);
  w.SetOrdemProLay(prOrdemPro);
  w.SetCodMotivoLay(Trim(C(2)));
  w.SetQtdConvertida(RealCampo(C(3)));
  w.SetUnidMedidaLay(Trim(C(4)));
  w.SetVlrUnitConvert(RealCampo(C(5)));
  w.SetVlrUnitICMSEfetivo(RealCampo(C(6)));
  w.SetVlrUnitICMSOP(RealCampo(C(7)));
  w.SetVlrUnitICMSOPEstoq(RealCampo(C(8)));
  w.SetVlrUnitICMSSTEstoq(RealCampo(C(9)));
  w.SetVlrUnitFCPSTEstoq(RealCampo(C(10)));
  w.SetVlrUnitICMSSTRestit(RealCampo(C(11)));
  w.SetVlrUnitFCPSTRestit(RealCampo(C(12)));
  w.SetVlrUnitICMSSTCompl(RealCampo(C(13)));
  w.SetVlrUnitFCPSTCompl(RealCampo(C(14)));
  w.SetRegistro();
}

}  // namespace uImportacaoSpedMGRConsumidor_

void TImportacaoSpedMGR::SetDadosC380() {
  if (!DocumentoImportado() || !FImportacaoC380 || !FImportacaoC380->GetDaoMov1250()) return;
  std::vector<std::string> wCampos;
  for (int i = 0; i <= 14; ++i) wCampos.push_back(Campo(i));
  // The complement of an item held for its product line goes with it; written after that line,
  // it carries the line's own orders.
  if (!FListaProdC370.empty()) {
    FListaProdC370.back().FLinhasC380.push_back(std::move(wCampos));
    return;
  }
  const TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  GravaC380(*FImportacaoC380, FCodEmp, FLancamentoEntSaiFields->FChave, p ? p->FORDEM : 0, p ? p->FORDEMPRO : 0,
            wCampos);
}

void TImportacaoSpedMGR::SetDadosC390() {
  if (!DocumentoImportado() || !FLancamentoItemEntSaiFields || !FLancamentoProdutosFields) return;
  SetDadosC320();
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  if (GetCheckBoxChecked(FEditckLancamentoProduto) && GetLancaProdutos(1)) {
    for (const TProdutosC170& c : FListaProdC370) {
      FPossuiProdutos = true;
      p->LimpaLancamentoProdutosFields();
      p->FChave = f->FChave;
      p->FCODNAT = f->FCODNAT;
      p->FCODPRODARQ = c.FCodItem;
      p->FQTDITEM = c.FQtd;
      p->FVLRITEM = c.FVlrItem;
      p->FVLRDESC = c.FVlrDesc;
      p->FCSTICMS = f->FCSTICMS;
      p->FALIQICMS = f->FALIQICMS;
      p->FCHAVESPED = FLancamentoEntSaiFields->FChaveSped;
      SetDadosLancamentoProdutos();
      if (FImportacaoC380 && FImportacaoC380->GetDaoMov1250())
        for (const auto& l : c.FLinhasC380) GravaC380(*FImportacaoC380, FCodEmp, p->FChave, p->FORDEM, p->FORDEMPRO, l);
    }
  } else {
    SetDadosItemLancamento(false);
  }
  FListaProdC370.clear();
}

// ---- D300 to D420 -------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosD300() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  if (!r || !f) return;
  const bool wD300 = UpperCase(Trim(Campo(1))) == "D300";
  // The default participant of model documents (the current participant of the run belongs to the
  // document read before).
  if (!IniciaDocumentoModelo(Trim(Campo(2)), 3, 5, 6, wD300 ? 10 : 7)) return;
  r->FCONDPGTO = 0;
  r->FVlrContab = GetValorCurr(Campo(11));
  r->FDescontoNota = GetValorCurr(Campo(12));
  SetDadosLancamento(false);
  if (r->FChave <= 0) return;
  f->LimpaLancamentoItemEntSaiFields();
  f->FChave = r->FChave;
  f->FCODNAT = GetNaturezaCFOP(Campo(wD300 ? 8 : 9));
  f->FBASEICMS = GetValorCurr(Campo(wD300 ? 16 : 14));
  f->FVLRICMS = GetValorCurr(Campo(wD300 ? 17 : 15));
  f->FVLRCONTAB = GetValorCurr(Campo(11));
  f->FALIQICMS = GetValorCurr(Campo(wD300 ? 9 : 10));
  f->FCSTICMS = Trim(Campo(wD300 ? 7 : 8));
  if (!wD300) f->FDESCONTO = GetValorCurr(Campo(12));
  int wCodigo = 0, wAlt = 0;
  std::string wTexto;
  if (wD300 && SetCodigoObservacao(wCodigo, wAlt, Campo(19), wTexto)) {
    f->FCODOBS = Variant(wCodigo);
    f->FAltCodOBS = wAlt;
    f->FNOMEOBS = wTexto;
  }
  f->FVlrContOriginal = f->FVLRCONTAB;
  f->FBaseImcsOriginal = f->FBASEICMS;
  f->FIPIOriginal = f->FSTOriginal = Currency();
  SetDadosItemLancamento(true);
  if (!FImportacaoD400) return;
  TImportacaoD400Padrao& w = *FImportacaoD400;
  w.InicializaVariaveis();
  w.setCODEMPLay(FCodEmp);
  w.setCHAVELay(r->FChave);
  const Currency wServico = GetValorCurr(Campo(13));
  w.setVLR_SERVLay(wServico);
  if (wD300) {
    w.setVLR_SEGUROLay(GetValorCurr(Campo(14)));
    w.setVLR_OUT_DESPLay(GetValorCurr(Campo(15)));
  } else {
    w.setCODIGOLay(FImportacaoRMD->CODIGOLay());
    w.setSESSAO_RMDLay(FImportacaoRMD->SESSAOLay());
    w.setSERIE_RMDLay(FImportacaoRMD->SERIELay());
    w.setSUBSERIE_RMDLay(FImportacaoRMD->SUBSERIELay());
    w.setNUMERO_RMDLay(FImportacaoRMD->NUMEROLay());
    w.setVLR_SEGUROLay(Currency());
    w.setVLR_OUT_DESPLay(wServico < f->FVLRCONTAB ? f->FVLRCONTAB - wServico : Currency());
  }
  w.SetRegistro();
  if (!wD300) FDocumentosD410.emplace_back(r->FChave, TReg410(f->FVLRICMS, f->FBASEICMS, f->FVLRCONTAB));
}

void TImportacaoSpedMGR::SetDadosD410() { SetDadosD300(); }

void TImportacaoSpedMGR::SetDadosD301() {
  if (!DocumentoImportado() || !FImportacaoD411) return;
  TImportacaoD411Padrao& w = *FImportacaoD411;
  w.InicializaVariaveis();
  w.setCODEMPLay(FCodEmp);
  w.setCHAVELay(FLancamentoEntSaiFields->FChave);
  w.setNUMDOCLay(TImportacaoSpedMGR::GetValorInt(Campo(2)));
  w.SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD310() {
  if (!DocumentoImportado() || !FImportacaoD420) return;
  TImportacaoD420Padrao& w = *FImportacaoD420;
  const Currency wBase = GetValorCurr(Campo(4)), wICMS = GetValorCurr(Campo(5));
  w.InicializaVariaveis();
  w.setCODEMPLay(FCodEmp);
  w.setCHAVELay(FLancamentoEntSaiFields->FChave);
  w.setCODCIDLay(TImportacaoSpedMGR::GetValorInt(Campo(2)));
  w.setVLRSERCOMPLay(GetValorCurr(Campo(3)));
  w.setBASEICMSLay(wBase);
  w.setVLRICMSLay(wICMS);
  w.setALIQICMSLay(AliquotaEfetiva(wICMS, wBase));
  w.SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD400() {
  FDocumentosD410.clear();
  FVlrTotalD400 = GetValorCurr(Campo(9));
  if (!FImportacaoRMD) return;
  TImportacaoRMDPadrao& w = *FImportacaoRMD;
  w.InicializaVariaveis();
  w.getCODEMPLay(FCodEmp);
  w.getCODIGOLay(FLancamentoEntSaiFields ? FLancamentoEntSaiFields->FChave : 0);
  w.getSERIELay(Campo(5));
  w.getSUBSERIELay(Campo(6));
  w.getNUMEROLay(Campo(7));
  w.getDATAATIVINILay(GetDataFormatada(Trim(Campo(8))));
  w.SetRegistro();
}

void TImportacaoSpedMGR::SetDadosD420() {
  if (FDocumentosD410.empty() || !FImportacaoD420) return;
  const Currency wServ = GetValorCurr(Campo(3)), wBase = GetValorCurr(Campo(4)), wICMS = GetValorCurr(Campo(5));
  const size_t n = FDocumentosD410.size();
  const Currency T = FVlrTotalD400;
  if (n > 1 && T == Currency()) {
    // No share can be taken of a summary without total: nothing is written for the line.
    FInconsistencias->Add_Atencao("Registro D420 do município " + Trim(Campo(2)) +
                                      " não importado: o resumo D400 tem valor total zero e mais de um documento.",
                                  false, GetChaveSpedLan());
    return;
  }
  Currency wSomaS, wSomaB, wSomaI;
  for (size_t i = 0; i < n; ++i) {
    const int wChave = FDocumentosD410[i].first;
    const TReg410& d = FDocumentosD410[i].second;
    Currency S = wServ, B = wBase, I = wICMS;
    if (n > 1) {
      if (i + 1 == n) {
        S = wServ - wSomaS;
        B = wBase - wSomaB;
        I = wICMS - wSomaI;
      } else {
        S = RoundCurrency(d.FTotal * wServ / T, 2);
        if (RoundCurrency(d.FTotal, 2) != S && d.FTotal != Currency()) {
          B = RoundCurrency(S * wBase / d.FTotal, 2);
          I = RoundCurrency(S * wICMS / d.FTotal, 2);
        } else {
          B = d.FBase;
          I = d.FICMS;
        }
        wSomaS += S;
        wSomaB += B;
        wSomaI += I;
      }
    }
    TImportacaoD420Padrao& w = *FImportacaoD420;
    w.InicializaVariaveis();
    w.setCODEMPLay(FCodEmp);
    w.setCHAVELay(wChave);
    w.setCODCIDLay(TImportacaoSpedMGR::GetValorInt(Campo(2)));
    w.setVLRSERCOMPLay(S);
    w.setBASEICMSLay(B);
    w.setVLRICMSLay(I);
    w.setALIQICMSLay(AliquotaEfetiva(I, B));
    w.SetRegistro();
  }
}

// ---- C800 and C850 --------------------------------------------------------------------------------------

int TImportacaoSpedMGR::SetDadosMaquinaSATCFe(TDateTime prDataCupom) {
  TOKA_BASE_TEQUIPASATMGR* E = FEquipSatCFeDAO;
  if (!E) return 0;
  const std::string wSerie = Trim(Campo(10));
  if (wSerie.empty()) return 0;
  if (E->SearchKey("BDCODEMP;BDNRSERIE", {Variant(FCodEmp), Variant(wSerie)})) {
    if (prDataCupom.Value > 0 && (E->FN("BDDATAINIOBRI").IsNull() || prDataCupom < E->GetDATAINIOBRI())) {
      E->Edit();
      E->SetDATAINIOBRI(prDataCupom);
      E->Post();
    }
    return E->GetCODEQUIPSAT();
  }
  TConexaoBanco& C = TConexaoBanco::Atual();
  TTextoSQL q("SELECT FIRST 1 BDCODEQUIPSAT, BDNRCAIXA, BDDATAINIOBRI, BDDATAFIMOBRI FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = ");
  q << FCodEmp << " AND TRIM(BDNRSERIE) = ";
  q.Literal(wSerie) << " ORDER BY BDDATAINIOBRI DESC, BDCODEQUIPSAT DESC";
  const auto wGuardado = C.ConsultaSQL(q.Texto());
  ++FRcEquipSatCfe;
  int wMaior = 0;
  if (wGuardado.empty()) {
    // A new equipment's code is above every code of the company, stored or staged (a count of the
    // rows would repeat a code where the codes have gaps).
    TTextoSQL m("SELECT MAX(BDCODEQUIPSAT) FROM OKA_BASE_TEQUIPASAT WHERE BDCODEMP = ");
    m << FCodEmp;
    wMaior = static_cast<int>(C.ValorSQL(m.Texto()).AsInt64Def());
    TTextoSQL s("SELECT MAX(BDCODEQUIPSAT) FROM TMP_OKA_BASE_TEQUIPASAT_TEMP WHERE BDCODEMP = ");
    s << FCodEmp << " AND BDSESSAO = " << E->GetSessaoImp();
    wMaior = std::max(wMaior, static_cast<int>(C.ValorSQL(s.Texto()).AsInt64Def()));
    for (E->First(); !E->Eof(); E->Next())
      if (E->GetCODEMP() == FCodEmp) wMaior = std::max(wMaior, E->GetCODEQUIPSAT());
  }
  E->Append();
  E->SetCODEMP(FCodEmp);
  TRegistroImportacao::GravaSessao(*E);
  E->SetNRSERIE(wSerie);
  if (!wGuardado.empty()) {
    // The registered equipment is staged under its own code: the confirmation updates it.
    const int wCodigo = static_cast<int>(wGuardado[0][0].AsInt64Def());
    E->SetCODEQUIPSAT(wCodigo);
    if (TField* k = E->FindField("BDEDITCHAVE")) k->SetAsInteger(wCodigo);
    E->SetNRCAIXA(wGuardado[0][1].IsNull() ? 1 : static_cast<int>(wGuardado[0][1].AsInt64Def()));
    TDateTime wInicio = wGuardado[0][2].IsNull() ? prDataCupom : wGuardado[0][2].AsDateTime();
    if (prDataCupom.Value > 0 && prDataCupom < wInicio) wInicio = prDataCupom;
    E->SetDATAINIOBRI(wInicio);
    if (!wGuardado[0][3].IsNull()) E->SetDATAFIMOBRI(wGuardado[0][3].AsDateTime());
  } else {
    E->SetCODEQUIPSAT(wMaior + 1);
    E->SetNRCAIXA(1);
    if (prDataCupom.Value > 0) E->SetDATAINIOBRI(prDataCupom);
  }
  E->Post();
  return E->GetCODEQUIPSAT();
}

namespace uImportacaoSpedMGRConsumidor_ {

// The nature of the cancelled-notes edit (its digits), 0 when there is none.
int NaturezaCanceladas(const TMaskEdit_Search* prEdit) {
  if (!prEdit) return 0;
  return StrToIntDef(TiraTodosSinais(prEdit->Text()), 0);
}

}  // namespace uImportacaoSpedMGRConsumidor_

void TImportacaoSpedMGR::SetDadosC800() {
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoLancamentoSaida* w = FImportacaoLancamentoSaida;
  if (!r || !w) return;
  r->LimpaLancamentoEntSaiFields();
  FIsServicoC100 = FNotIsValido = FPossuiProdutos = false;
  const int wSit = TImportacaoSpedMGR::GetValorInt(Campo(3));
  FCupomCancelado = TVerificaoNotasCanceladas::IsCancelada(wSit);
  // A coupon without date is issued, for the books, at the period's end.
  const TDateTime wData = Trim(Campo(5)).empty() ? FDataFim : GetDataFormatada(Trim(Campo(5)));
  r->FLancarNF = GetLancarNF(1, wSit, false, wData);
  r->FNotaDuplicada = r->FLancarNF && !Trim(Campo(11)).empty() && GetChaveDuplicada(Trim(Campo(11)));
  if (!r->FLancarNF || r->FNotaDuplicada) {
    r->FIndOper = -1;
    return;
  }
  const std::string wModelo = Trim(Campo(2));
  r->FIndOper = 1;
  r->FModelo = wModelo;
  r->FCodSitNF = wSit;
  r->FNumDocIni = r->FNumDocFim = TImportacaoSpedMGR::GetValorInt(Campo(4));
  r->FDataEmissao = r->FDataEntSai = wData;
  r->FChaveNFE = Trim(Campo(11)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(11)));
  const std::string wDigitos = TiraTodosSinais(Trim(Campo(11)));
  r->FChaveSped = !wDigitos.empty() ? "DFE=" + wDigitos
                                    : "NOTA=#SAI#" + wModelo + "##" + IntToStr(r->FNumDocIni) + "#" + Trim(Campo(5)) + "#";
  ++FDocumentosEscritos;
  CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  const std::string wDoc = TiraTodosSinais(Trim(Campo(9)));
  if (TiraTodosSinais(FCGCTerAtu) != wDoc) SetParticipanteAtualCNPJ(wDoc);
  const int wCodEquip = SetDadosMaquinaSATCFe(wData);
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetModeloLancamento(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo));
  w->SetModeloLay(wModelo);
  w->SetEspecieLay(GetEspecieTabela(wModelo));
  w->SetCodSitNFLay(wSit);
  w->SetNumDocIniLay(Variant(r->FNumDocIni));
  w->SetNumDocFimLay(Variant(r->FNumDocIni));
  w->SetDataEmissaoLay(wData);
  w->SetDataSaidaLay(wData);
  w->SetRefLanLay(YearOf(wData) * 100 + MonthOf(wData));
  w->SetCodTipoLay(GetCodTipoSped());
  const bool wZera = FCupomCancelado && FParGerConsumidor && FParGerConsumidor->GetZERANFCANCELADA();
  const Currency z;
  w->SetVLRTOTPISLay(wZera ? z : GetValorCurr(Campo(7)));
  w->SetVLRTOTCOFINSLay(wZera ? z : GetValorCurr(Campo(8)));
  w->SetNrSerieEquipSATLay(Trim(Campo(10)));
  if (wCodEquip > 0) w->SetCodEquipSATLay(wCodEquip);
  w->SetSerieLay("");
  if (!r->FChaveNFE.empty()) w->SetChaveNFeLay(r->FChaveNFE);
  w->SetDescontoNotaLay(wZera ? z : GetValorCurr(Campo(12)));
  w->SetVLRTOTOUTLay(wZera ? z : GetValorCurr(Campo(14)));
  w->SetVLRTOTPISSTLay(wZera ? z : GetValorCurr(Campo(16)));
  w->SetVLRTOTCOFINSSTLay(wZera ? z : GetValorCurr(Campo(17)));
  const TParticipanteModelo wPadrao = ParticipanteModelo(GetEditCodigoValor(FEditCodTerMod2));
  if (!wDoc.empty() && FCodTerAtu > 0) {
    w->SetCodTerLay(FCodTerAtu);
    w->SetNomeTerLay(FNomeTer);
    w->SetCNPJTerLay(FCGCTerAtu);
    if (!FSiglaUFTer.empty()) w->SetUFTerLay(FSiglaUFTer);
    w->SetAltCodTerLay(FAltCodTer);
  } else if (wPadrao.FCodigo > 0) {
    w->SetCodTerLay(wPadrao.FCodigo);
    w->SetNomeTerLay(wPadrao.FNome);
    w->SetCNPJTerLay(wPadrao.FCNPJ);
    if (!wPadrao.FUF.empty()) w->SetUFTerLay(wPadrao.FUF);
    w->SetAltCodTerLay(0);
  }
  if (!wDoc.empty()) w->SetCNPJDestCFeLay(wDoc);
  else if (FEditCodTerMod2) w->SetCNPJDestCFeLay(TiraTodosSinais(wPadrao.FCNPJ));
  if (FIDPulvo > 0) w->SetIDPulvo(FIDPulvo);
  SetDataBloqueio(wData);
  w->SetRegistro(false, false);
  r->FChave = w->GetChaveLancamento();
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FChave = r->FChave;
  if (FLancamentoProdutosFields) FLancamentoProdutosFields->FChave = r->FChave;
  FIndOpUltNota = 1;
  if (!FCupomCancelado || r->FChave <= 0 || !FImportacaoItemLancamentoSaida) return;
  // A cancelled coupon: one item line of the cancelled-notes nature, without CST.
  TImportacaoItemLancamentoSaida* i = FImportacaoItemLancamentoSaida;
  i->InicializaVariaveis();
  i->SetCodEmpLay(FCodEmp);
  i->SetChaveLay(r->FChave);
  if (FEditCodNatNotasCanc) i->SetCodNatLay(NaturezaCanceladas(FEditCodNatNotasCanc));
  i->SetRegistro(false, true, false, false);
  CheckWriteLancamentoSaida(false, FDocumentosEscritos);
}

void TImportacaoSpedMGR::FechaAliquotasCupom() {
  if (!FAliquotasCupomPendentes) return;
  FAliquotasCupomPendentes = false;
  if (FImportacaoItemLancamentoSaida) FImportacaoItemLancamentoSaida->SetVarAliquotaICMS();
}

void TImportacaoSpedMGR::SetDadosC850() {
  if (!DocumentoImportado() || !FImportacaoItemLancamentoSaida || !FImportacaoLancamentoSaida) return;
  TImportacaoItemLancamentoSaida* i = FImportacaoItemLancamentoSaida;
  const int wChave = FImportacaoLancamentoSaida->GetChaveLancamento();
  i->InicializaVariaveis();
  i->SetCodEmpLay(FCodEmp);
  i->SetChaveLay(wChave);
  i->SetCSTICMSLay(Trim(Campo(2)));
  const bool wCanc = FCupomCancelado && FEditCodNatNotasCanc;
  if (Trim(Campo(3)).empty() || wCanc) {
    if (FEditCodNatNotasCanc) i->SetCodNatLay(NaturezaCanceladas(FEditCodNatNotasCanc));
  } else {
    i->SetCodNatLay(GetNaturezaCFOP(Campo(3)));
  }
  const bool wZera = FCupomCancelado && FParGerConsumidor && FParGerConsumidor->GetZERANFCANCELADA();
  const Currency z;
  i->SetAliqICMSLay(wZera ? z : GetValorCurr(Campo(4)));
  i->SetVlrContabLay(wZera ? z : GetValorCurr(Campo(5)));
  i->SetBaseICMSLay(wZera ? z : GetValorCurr(Campo(6)));
  i->SetVlrICMSLay(wZera ? z : GetValorCurr(Campo(7)));
  int wCodObs = 0, wAltObs = 0;
  std::string wTextoObs;
  if (SetCodigoObservacao(wCodObs, wAltObs, Campo(8), wTextoObs)) {
    i->SetCodObsLay(wCodObs);
    i->SetNomeObsLay(wTextoObs);
  }
  // The coupon's lines gather their rates; they are broken down once, after its last C850 (a later
  // C850 of the same nature may bring another rate).
  i->SetAcumulaPorAliquota(true);
  try {
    i->SetRegistro(!FPossuiProdutos, true, false, false);
  } catch (...) {
    i->SetAcumulaPorAliquota(false);
    throw;
  }
  i->SetAcumulaPorAliquota(false);
  FAliquotasCupomPendentes = true;
  const int wChaveItem = i->GetChaveLancamento(), wOrdem = i->GetOrdemLancamento();
  if (FImportacaoLancamentoSaida->GetModeloLancamento() == 59 && FImportacaoLancamentoSaida->GetCodSitNFLay() == 0 &&
      FImportacaoLancamentoC850SAI) {
    TImportacaoC850SAI& c = *FImportacaoLancamentoC850SAI;
    c.InicializaVariaveis();
    c.SetCODEMP_Lay(FCodEmp);
    c.SetCHAVE_Lay(wChaveItem);
    c.SetORDEM_Lay(wOrdem);
    c.SetCST(Trim(Campo(2)));
    c.SetALIQICMS_Lay(GetValorCurr(Campo(4)));
    c.SetVLROPER_Lay(GetValorCurr(Campo(5)));
    c.SetVLRBCICMS_Lay(GetValorCurr(Campo(6)));
    c.SetVLRICMS_Lay(GetValorCurr(Campo(7)));
    int wCod = 0, wAlt = 0;
    std::string wTexto;
    if (SetCodigoObservacao(wCod, wAlt, Campo(8), wTexto)) {
      c.SetCODOBS_Lay(wCod);
      c.SetAltCodOBS_Lay(wAlt);
      c.SetNOMEOBS_Lay(wTexto);
    }
    const std::string wPrefixo =
        "Registro C850 chave: " + IntToStr(wChaveItem) + ", ordem: " + IntToStr(wOrdem) + ": ";
    if (Trim(Campo(2)).empty()) FInconsistencias->Add_Atencao(wPrefixo + "CST de ICMS não informada!", false, GetChaveSpedLan());
    if (Trim(Campo(3)).empty()) FInconsistencias->Add_Atencao(wPrefixo + "CFOP não não informada!", false, GetChaveSpedLan());
    if (Trim(Campo(4)).empty())
      FInconsistencias->Add_Atencao(wPrefixo + "Alíquota de ICMS não informada", false, GetChaveSpedLan());
    c.SetRegistro();
  }
  CheckWriteLancamentoSaida(false, FDocumentosEscritos);
}

}  // namespace escrita
