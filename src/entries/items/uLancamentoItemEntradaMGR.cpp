// The incoming item manager: consultation of an entry's items, the check of each item in a check
// or import run, the server's item order and the small hooks of the incoming side.

#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

std::string TLancamentoItemEntradaMGR::GetSqlEntradaItensCampos() {
  return "MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDORDEM, MOV.BDCODNAT, MOV.BDVLRCONTAB, MOV.BDREDBCICMS, MOV.BDBASEICMS, "
         "MOV.BDALIQICMS, MOV.BDVLRICMS, MOV.BDISENTASICMS, MOV.BDOUTRASICMS, MOV.BDBASEIPI, MOV.BDVLRIPI, "
         "MOV.BDISENTASIPI, MOV.BDOUTRASIPI, MOV.BDBASEST, MOV.BDALIQST, MOV.BDVLRST, MOV.BDICMSRETENT, "
         "MOV.BDTIPORETENT, MOV.bdoutrosimp, MOV.BDCODOBS, Coalesce(MOV.BDOBSERVACAO, OBS.BDNOMEOBS) bdnomeobs, "
         "MOV.BDDIFALIQENT, MOV.bdvlrpis bdvlrpislr, MOV.bdvlrcofins bdvlrcofinslr, mov.BDVALNTRIBST, "
         "MOV.BDOBSERVACAO, RETSP.bdimpsubstituto, RETSP.bdimpsubstituido, mov.BDDESCONTO, MOV.BDFCPRETIDO, "
         "E115.BDIMPEXCL, CAST(NULL AS INTEGER) BDTIPOTRANSF, MOV.BDVLRFCP, SCP.BDCODSCP, SCP.BDDESCSCP, "
         "MOV.BDBICMSCONC, MOV.BDALIQICMSCONC, MOV.BDVLRICMSCONC, MOV.BDCBS_BASE, MOV.BDCBS_ALIQ, MOV.BDCBS_VALOR, "
         "MOV.BDCBS_NAOTRIBU, MOV.BDIBS_BASE, MOV.BDIBS_ALIQ_MUN, MOV.BDIBS_ALIQ_UF, MOV.BDIBS_VALOR, "
         "MOV.BDIBS_NAOTRIBU, MOV.BDIS_BASE, MOV.BDIS_ALIQ, MOV.BDIS_VALOR"
         " from OKA_EMP_TMOVENTITENS MOV"
         " left outer join OKA_BASE_TOBSERVACAO OBS ON ((MOV.bdcodemp = OBS.bdcodemp or (obs.bdcodemp is null)) AND "
         "MOV.bdcodobs = OBS.bdcodobs )"
         " left outer join OKA_EMP_TMOVENTIMPRETSP RETSP on (MOV.bdcodemp = RETSP.bdcodemp and MOV.bdchave = "
         "retSP.bdchave and MOV.bdordem = retSP.bdordem)"
         " left outer join (select TOL.BDCODEMP, TOL.BDCHAVE, TOL.BDORDEM, sum(E115.BDVLRINFADI) BDIMPEXCL from "
         "TOL_OKA_EMP_TMOVENTE115 TOL join OKA_EMP_TAJUICMSE115 E115 on (E115.BDCODEMP = TOL.BDCODEMP and "
         "E115.BDORDEME115 = TOL.BDORDEME115) group by TOL.BDCODEMP, TOL.BDCHAVE, TOL.BDORDEM) E115 on "
         "(E115.BDCODEMP = MOV.BDCODEMP and E115.BDCHAVE = MOV.BDCHAVE and E115.BDORDEM = MOV.BDORDEM)"
         " LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (MOV.BDCODEMP = SCP.BDCODEMP AND MOV.BDCODSCP = SCP.BDCODSCP and "
         "MOV.BDREFSOC = SCP.BDREFEMP)";
}

void TLancamentoItemEntradaMGR::GetConsultaItensEntrada(int prEmpresa, int prChave) {
  TTextoSQL w(" where MOV.BDCODEMP = ");
  w << prEmpresa << " And MOV.BDCHAVE = " << prChave;
  CommandText(" select " + GetSqlEntradaItensCampos() + w.Texto() + " order by MOV.BDORDEM");
}

void TLancamentoItemEntradaMGR::GetConsultaItensEntrada(const TTextoSQL& prCondicao) {
  // The caller's condition is program-written (typed values only); without one, every item.
  CommandText(" select " + GetSqlEntradaItensCampos() + (prCondicao.Vazio() ? "" : " where " + prCondicao.Texto()) +
              " order by MOV.BDORDEM");
}

int TLancamentoItemEntradaMGR::GetOrdemItemLancamentoEntrada(int prEmpresa, int prChave, int prOrdem) {
  TYKMetodosClient wCliente;
  return wCliente.GetOrdemItem(0, prEmpresa, prChave, prOrdem);
}

std::vector<std::string> TLancamentoItemEntradaMGR::GetSQLDeletaTolOnline(int prEmpresa, int prChave) {
  return {"delete from TOL_OKA_EMP_TMOVENT where bdcodemp = " + std::to_string(prEmpresa) +
          " and bdchaveent = " + std::to_string(prChave)};
}

bool TLancamentoItemEntradaMGR::IsLancamentoServicoIntegrado() {
  TTOL_OKA_EMP_TMOVENT_SERMGR* L = FTOL_OKA_EMP_TMOVENT_SERMGR;
  if (!L || L->IsEmpty() || IsEmpty()) return false;
  return L->SearchKey("BDCODEMP;BDCHAVEENT", {Variant(GetCODEMP()), Variant(GetCHAVE())});
}

void TLancamentoItemEntradaMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoItemEntrada::GetInconsistenciaRegistroDAO(prLista);
  VerificaSimplesNacional(prLista, "TBOKA_EMP_TMOVENTSN", tlEntrada, true);
  if (GetLancOnLineInconsistente()) return;
  if (GetCHAVE() != FChaveAtuDesconto_Ret || GetCODEMP() != FEmpAtuDesconto_Ret) {
    FEmpAtuDesconto_Ret = GetCODEMP();
    FChaveAtuDesconto_Ret = GetCHAVE();
    FOrdemAtuDesconto_Ret = GetORDEM();
    FContabilizaDesconto_Ret = true;
    FContabilizouDifal = false;
  } else {
    FContabilizaDesconto_Ret = FOrdemAtuDesconto_Ret == 1 && !FContabilizaCFOP;
    FOrdemAtuDesconto_Ret = GetORDEM();
  }
  ValidaLancamentosOnline(FContabilizaDesconto_Ret);
}

bool TLancamentoItemEntradaMGR::OnLine() {
  FCPFParticipante = DocumentoPessoaFisica(DocumentoParticipante());
  return TLancamentoItemEntrada::OnLine();
}

bool TLancamentoItemEntradaMGR::PodeContabilizar(int prEmpresa) {
  return Criar_Contabilizacao(100)->GetPodeContabilizar(prEmpresa, 100, GetDataLan());
}

TDadosLancamentoItemEntrada TLancamentoItemEntradaMGR::DadosLancamento(TLancamentoItemEntradaMGR* prItem,
                                                                      bool prContabilizaDesconto_Ret,
                                                                      bool prDifalLancado) {
  TLancamentoItemEntradaMGR& I = *prItem;
  TDadosLancamentoItemEntrada d;
  const TTipoIntImp* T = GetTipoIntImp();
  d.Validando = GetValidarLancamento();
  d.Valor = I.GetVLRCONTAB();
  d.ContabilizaDesconto = prContabilizaDesconto_Ret;
  if (T) {
    d.TipoDesconto = T->FTIPOINTDESCONTO;
    d.TipoICMS = T->FTIPOINTICMS;
    d.TipoIPI = T->FTIPOINTIPI;
    d.TipoPIS = T->FTIPOINTPIS;
    d.TipoCOFINS = T->FTIPOINTCOFINS;
  }
  // The discount: the item's own when it goes by nature, else the header's share.
  if (d.TipoDesconto != tiNotaCapaDesc) {
    d.Desconto = I.GetDESCONTO();
  } else if (TDAOFactory* H = GetParent(); H && !H->IsEmpty()) {
    if (TField* f = H->FindField("BDDESCONTONOTA")) d.Desconto = GetValorDescontoCapa(f->AsCurrency());
  }
  if (TDAOFactory* H = GetParent(); H && !H->IsEmpty())
    if (TField* f = H->FindField("BDCONDPGTO")) d.CondPgto = f->AsInteger();
  d.Retencoes = GetRetencaoItem(prItem);
  d.ICMS = I.GetVLRICMS();
  d.ST = I.GetVLRST();
  d.IPI = I.GetVLRIPI();
  d.FCPST = I.GetFCPRETIDO();
  d.ICMSConc = I.GetVLRICMSCONC();
  d.FCP = I.GetVLRFCP();
  d.PIS = I.GetVLRPIS();
  d.COFINS = I.GetVLRCOFINS();
  const bool wDoBanco = GetORDEM() != I.GetORDEM();
  d.Diferencial = GetValorDiferencialAliquota(prItem, I.GetORDEM(), wDoBanco);
  d.PodeDiferencial = GetPodeContabilizarDiferencialAliquota(prItem);
  d.Antecipacao = GetValorAntecipacao(prItem, I.GetORDEM(), wDoBanco);
  d.PodeAntecipacao = GetPodeContabilizarAntecipacao(prItem);
  d.DifalJaLancado = prDifalLancado;
  return d;
}

void TLancamentoItemEntradaMGR::GetInsertsOnline(TLancamentoItemEntradaMGR* prItem, bool prContabilizaDesconto_Ret,
                                                 bool prDifalLancado) {
  TLancamentoItemEntradaMGR* I = prItem ? prItem : this;
  const int wEmpSCP = GetCodEmpSCP(I->GetCODSCP(), I->GetCODEMP());
  const int wEmpresa = wEmpSCP >= 1 ? wEmpSCP : I->GetCODEMP();
  if (!PodeContabilizar(wEmpresa)) {
    // A refused period still sends the payroll notes and keeps the GIA-SP occurrences.
    PassoFolha(I);
    if (!GetValidarLancamento()) LancaOcorrenciaGIASP(I);
    return;
  }
  PassoMercadorias(I);
  if (!GetValidarLancamento()) {
    PassoFolha(I);
    LancaOcorrenciaGIASP(I);
  }
  if (NotaCancelada()) return;
  for (const TLancamentoOnlineItemEntrada& l :
       PlanoLancamentosItemEntrada(DadosLancamento(I, prContabilizaDesconto_Ret, prDifalLancado)))
    EscreveLancamentoOnline(I, l);
}

int TLancamentoItemEntradaMGR::GetTipoOcorrenciaGIASP(TLancamentoItemEntradaMGR* prItem) {
  TLancamentoItemEntradaMGR* I = prItem ? prItem : this;
  TField* wUF = CampoEmpresa(I, FDaoEmpresa && !FDaoEmpresa->IsEmpty() ? "BDCODUF" : "BDCODUFEMP");
  if (!wUF || wUF->AsInteger() != 26) return -1;
  if (NotaCancelada()) return -1;
  // In a re-accounting only the entry's last item makes them.
  if (Owner() && Owner()->ClassName() == "TProcessoRecontabilizacaoMGR")
    if (TField* f = FindField("BDULTIMAORDEM"); f && !f->AsBoolean()) return -1;
  const int wTipo = GetDifAliqEstado(GetUFEmpresa(I), "", I->GetCODEMP(), DateToRef(GetDataLan()));
  return wTipo == 0 || wTipo == 1 ? wTipo : -1;
}

void TLancamentoItemEntradaMGR::LancaOcorrenciaGIASP(TLancamentoItemEntradaMGR* prItem) {
  switch (GetTipoOcorrenciaGIASP(prItem)) {
    case 1: GravaOcorrenciasGIASP(prItem, FDiferencialAliquota); break;
    case 0: GravaOcorrenciasGIASP(prItem, FDiferencialAliquotaPR); break;
    default: break;
  }
}

void TLancamentoItemEntradaMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoItemEntrada::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FAntecipacao) FAntecipacao = nullptr;
  if (prComponent == FAntecipacaoPR) FAntecipacaoPR = nullptr;
}

Currency TLancamentoItemEntradaMGR::GetValorAntecipacao(TLancamentoItemEntradaMGR* prItem, int prOrdem,
                                                        bool prDoBanco) {
  if (GetTipoAntecipacaoICMSEmpresa(prItem ? prItem : this) != 0)
    return TotalDiferencial(FAntecipacao, "BDIMPRECOLHER", prOrdem, prDoBanco);
  return TotalDiferencial(FAntecipacaoPR, "BDVLRANT", prOrdem, prDoBanco);
}

bool TLancamentoItemEntradaMGR::GetPodeContabilizarAntecipacao(TLancamentoItemEntradaMGR* prItem) {
  TDAOFactory* d = GetTipoAntecipacaoICMSEmpresa(prItem ? prItem : this) != 0 ? FAntecipacao : FAntecipacaoPR;
  return d && (d->Active() || d->GetTypePost() == tpIntegracao);
}

}  // namespace escrita
