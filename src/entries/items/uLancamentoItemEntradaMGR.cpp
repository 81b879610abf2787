// The incoming item manager: consultation of an entry's items, the check of each item in a check
// or import run, the server's item order and the small hooks of the incoming side.

#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/items/uContabilizacaoPorRegime.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/kvt/dao/Conexao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"

#include <memory>
#include <optional>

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
  // The cost-centre lines of the entry's stored items; those held for the edited item stay.
  if (FCentroCusto && !Importando() && !IsEmpty())
    FCentroCusto->getCCRatBanco(Conexao(), GetCODEMP(), GetCHAVE(), GetORDEM());
  return TLancamentoItemEntrada::OnLine();
}

bool TLancamentoItemEntradaMGR::PodeContabilizar(int prEmpresa) {
  return Criar_Contabilizacao(100)->GetPodeContabilizar(prEmpresa, 100, GetDataLan());
}

namespace uLancamentoItemEntradaMGR_ {
TField* Campo(TDAOFactory* prDAO, const char* prCampo) { return prDAO ? prDAO->FindField(prCampo) : nullptr; }
bool TemLinha(TDAOFactory* prDAO) { return prDAO && !prDAO->IsEmpty(); }
}  // namespace uLancamentoItemEntradaMGR_

int TLancamentoItemEntradaMGR::NaturezaDevolucao(int prCodNat) {
  // On the incoming screen the nature's flag is not loaded here: the rule then allows.
  if (Owner() && Owner()->ClassName() == "TfrLancamentoEntrada") return -1;
  if (!FCFOPDevolucao) {
    FCFOPDevolucao = std::make_unique<std::set<int>>();
    for (const auto& l : Conexao().ConsultaSQL(
             "select T.BDCODNAT, T.BDTIPONAT, T.BDDEVOL from OKA_BASE_TNATOP T where T.BDDEVOL = 'TRUE'"))
      FCFOPDevolucao->insert(static_cast<int>(l[0].AsInt64Def()));
  }
  return FCFOPDevolucao->count(prCodNat) ? 1 : 0;
}

TDadosLancamentoItemEntrada TLancamentoItemEntradaMGR::DadosLancamento(TDAOFactory* prItem,
                                                                      bool prContabilizaDesconto_Ret,
                                                                      bool prDifalLancado) {
  using namespace uLancamentoItemEntradaMGR_;
  TDAOFactory* I = prItem ? prItem : this;
  TDAOFactory* H = TemLinha(GetParent()) ? GetParent() : nullptr;
  TDadosLancamentoItemEntrada d;
  const TTipoIntImp* T = GetTipoIntImp();
  d.Validando = GetValidarLancamento();
  d.PorRateio = GetOnlinePorRateio();
  d.Valor = CampoMoeda(I, "BDVLRCONTAB");
  d.ContabilizaDesconto = prContabilizaDesconto_Ret;
  if (T) {
    d.TipoDesconto = T->FTIPOINTDESCONTO;
    d.TipoICMS = T->FTIPOINTICMS;
    d.TipoIPI = T->FTIPOINTIPI;
    d.TipoPIS = T->FTIPOINTPIS;
    d.TipoCOFINS = T->FTIPOINTCOFINS;
  }
  // The discount: the item's own when it goes by nature, else the header's share.
  if (d.TipoDesconto != tiNotaCapaDesc)
    d.Desconto = CampoMoeda(I, "BDDESCONTO");
  else if (H && H->FindField("BDDESCONTONOTA"))
    d.Desconto = GetValorDescontoCapa(CampoMoeda(H, "BDDESCONTONOTA"));
  d.CondPgto = CampoInteiro(H, "BDCONDPGTO");
  if (!d.PorRateio) {
    // The discount's list decides whether the discount goes with this item.
    if (d.Desconto > Currency() && (d.ContabilizaDesconto || d.TipoDesconto == tiNotaCFOPDesc)) {
      std::optional<TConf_Online_Lista> wLista;
      if (d.TipoDesconto != tiNotaCFOPDesc) {
        wLista = GetContas("ENTDESC", ttoDESC, false, false, FDataLan, I);
      } else if (d.CondPgto >= 0 && d.CondPgto <= 2) {
        static const char* const cNat[] = {"NATVDESC", "NATPDESC", "NATODESC"};
        wLista = GetContas(cNat[d.CondPgto], ttoDESCNAT, false, false, FDataLan, I);
      }
      d.DescontoTemCredito = wLista && wLista->wCreditoProv > 0;
    }
    TDAOFactory* wFunrural = H ? H->GetAggregate("TOKA_EMP_TMOVENTFUNRURALMGR") : nullptr;
    GetRetencaoCalculada(I, FRetencaoPadraoMGR, d.Retencoes, false, wFunrural, FDeducaoINSSMGR);
    RetencoesPorRegime(d.Retencoes, H, d.CondPgto);
  }
  d.ICMS = CampoMoeda(I, "BDVLRICMS");
  d.ST = CampoMoeda(I, "BDVLRST");
  d.IPI = CampoMoeda(I, "BDVLRIPI");
  d.FCPST = CampoMoeda(I, "BDFCPRETIDO");
  d.ICMSConc = CampoMoeda(I, "BDVLRICMSCONC");
  d.FCP = CampoMoeda(I, "BDVLRFCP");
  d.PIS = CampoMoeda(I, "BDVLRPIS");
  d.COFINS = CampoMoeda(I, "BDVLRCOFINS");
  // Under the Simples Nacional ICMS kind, whether the guide takes the ICMS and the differential.
  if (d.TipoICMS == cTipoIntICMSSimplesNacional) {
    const int wRef = DateToRef(FDataLan);
    d.GuiaSNICMS = ContabilizaGuiaSN(nullptr, wRef, false, 0, "BDTIPOINTICMS");
    d.GuiaSNDifal = ContabilizaGuiaSN(nullptr, wRef, true, 3, "BDTIPOINTICMS");
  }
  // The presumed credit of the company's DIME configuration, asked when the ICMS is posted.
  if (d.ICMS > Currency() && (d.TipoICMS == cTipoIntICMSNotaNota || (d.TipoICMS == cTipoIntICMSSimplesNacional && d.GuiaSNICMS)))
    d.CreditoPresumido = CreditoPresumidoDIME(I);
  // PIS and COFINS of a company of taxation form 1 and federal enrolment 3 go only with returns.
  TField* wForma = CampoEmpresa(I, "BDFORMATRIBUTACAO");
  TField* wEnq = CampoEmpresa(I, "BDCODENQFED");
  const int wFormaTrib = wForma ? wForma->AsInteger() : 0;
  const int wCodEnq = wEnq ? wEnq->AsInteger() : (T ? T->CodEnqFed : 0);
  if (wFormaTrib == 1 && wCodEnq == 3)
    d.PisCofinsPermitido = PermitePisCofinsEntrada(wFormaTrib, wCodEnq, NaturezaDevolucao(CampoInteiro(I, "BDCODNAT")));
  const int wOrdem = CampoInteiro(I, "BDORDEM");
  const bool wDoBanco = GetORDEM() != wOrdem;
  d.Diferencial = GetValorDiferencialAliquota(I, wOrdem, wDoBanco);
  d.PodeDiferencial = GetPodeContabilizarDiferencialAliquota(I);
  d.Antecipacao = GetValorAntecipacao(I, wOrdem, wDoBanco);
  d.PodeAntecipacao = GetPodeContabilizarAntecipacao(I);
  d.DifalJaLancado = prDifalLancado;
  // The destination and sender values of the document: its C100 when any is above 0, else its D100.
  if (!prDifalLancado)
    GetDifalDocumento(H, {"TOKA_EMP_TC100ENTMGR", "TOKA_EMP_TD100ENTMGR"}, d.FCPDest, d.DifalDest, d.DifalRem);
  return d;
}

void TLancamentoItemEntradaMGR::GetInsertsOnline(TDAOFactory* prItem, bool prContabilizaDesconto_Ret,
                                                 bool prDifalLancado) {
  using namespace uLancamentoItemEntradaMGR_;
  TDAOFactory* I = prItem ? prItem : this;
  if (TDAOFactory* H = GetParent()) {
    if (TDAOFactory* r = H->GetAggregate("TRetencaoEntradaMGR")) SetRetencaoPadraoMGR(r);
    if (TDAOFactory* r = H->GetAggregate("TOKA_EMP_TMOVENTDEDMGR")) SetDeducaoINSSMGR(r);
  }
  const int wEmpItem = CampoInteiro(I, "BDCODEMP") > 0 ? CampoInteiro(I, "BDCODEMP") : GetCODEMP();
  const int wEmpSCP = GetCodEmpSCP(CampoInteiro(I, "BDCODSCP"), wEmpItem);
  const int wEmpresa = wEmpSCP >= 1 ? wEmpSCP : wEmpItem;
  if (!PodeContabilizar(wEmpresa)) {
    // A refused period still sends the payroll notes and keeps the GIA-SP occurrences.
    PassoFolha(I);
    if (!GetValidarLancamento()) LancaOcorrenciaGIASP(I);
    return;
  }
  TLancamentoItemEntrada::GetInsertsOnline(I, prContabilizaDesconto_Ret, prDifalLancado);
  PassoMercadorias(I);
  if (!GetValidarLancamento()) {
    PassoFolha(I);
    LancaOcorrenciaGIASP(I);
  }
  if (NotaCancelada()) return;
  if (Importando())
    SetVariaveisComplementoHistorico();
  else if (TField* f = Campo(I, "BDOBSERVACAO"))
    SetObservacao(f->AsString());
  SetArrayComplementoHistorico(I);
  PostaLancamentos(PlanoLancamentosItemEntrada(DadosLancamento(I, prContabilizaDesconto_Ret, prDifalLancado)), I, false);
  EntradaParcela(I, false);
  SetLimpaArrayComplemento();
}

void TLancamentoItemEntradaMGR::RetencoesPorRegime(TRetencao& prRetencoes, TDAOFactory* prCabecalho, int prCondPgto) {
  using namespace uLancamentoItemEntradaMGR_;
  const TTipoIntImp* T = GetTipoIntImp();
  if (!T || !prCabecalho || prCondPgto != 1 || !TemLinha(prCabecalho->GetAggregate("TMovParEntMGR"))) return;
  // The company is the taker of an incoming document: its regime of income tax on taken documents.
  SetContabilizacaoPorRegime(prRetencoes, prCondPgto, T->FTIPOINTRETIRTOM, T->FTIPOINTRETPCC);
}

void TLancamentoItemEntradaMGR::EntradaParcela(TDAOFactory* prItem, bool prRecontabilizacao) {
  using namespace uLancamentoItemEntradaMGR_;
  TDAOFactory* I = prItem ? prItem : this;
  TDAOFactory* H = GetParent();
  TDAOFactory* P = H ? H->GetAggregate("TMovParEntMGR") : nullptr;
  if (!TemLinha(P)) return;
  const int wRecNo = P->GetRecNo();
  P->First();
  const bool wEntrada = !P->Eof() && P->FindField("BDPARCELAPAR") && !P->FieldByName("BDPARCELAPAR").IsNull() &&
                        P->FieldByName("BDPARCELAPAR").AsInteger() == 0;
  auto* G = dynamic_cast<TMovParPgtoMGR*>(P->GetAggregate("TMovParPgtoEntMGR"));
  if (wRecNo > 0) P->SetRecNo(wRecNo);
  if (!wEntrada || !G) return;
  G->SetCodNatureza(CampoInteiro(I, "BDCODNAT"));
  G->SetNrDoc(Variant(FNRDOC));
  FContasEntradaParcela = GetContas("ENTPARENT", ttoENTRADAPARCELA, prRecontabilizacao, true, FDataLan, I);
  G->SetContas(FContasEntradaParcela ? &*FContasEntradaParcela : nullptr);
  if (GetValidarLancamento()) return;
  G->SetChave(CampoInteiro(I, "BDCHAVE"));
  G->SetOrdemPar(1);
  G->SetCODEMP_MGR(Variant(CampoInteiro(I, "BDCODEMP")));
  G->SetCHAVE_MGR(Variant(CampoInteiro(I, "BDCHAVE")));
  G->SetOrdemPgto(1);
  if (prRecontabilizacao) return;
  G->SetCODTER_MGR(FParticipante);
  G->SetTIPOMOVIMENTO_MGR(tmEntradas);
  G->SetTIPOMOVIMENTOPAGAMENTO_MGR(tmpEntradaParcela);
}

void TLancamentoItemEntradaMGR::PostaLancamentos(const std::vector<TLancamentoOnlineItemEntrada>& prPlano,
                                                 TDAOFactory* prItem, bool prRecontabilizacao) {
  for (const TLancamentoOnlineItemEntrada& l : prPlano) {
    // The discount lists by nature are never asked as a re-accounting.
    const bool wRecont = prRecontabilizacao && l.Tipo != ttoDESCNAT;
    auto c = GetContas(l.Formula, l.Tipo, wRecont, false, FDataLan, prItem);
    if (!c) continue;
    if (l.Tipo == ttoCREDPRESUMIDO) {
      auto wICMS = GetContas("", ttoICMS, wRecont, false, FDataLan, prItem);
      if (!wICMS || c->wDebitoProv <= 0 || wICMS->wDebitoProv <= 0) continue;
      c->wCreditoProv = wICMS->wDebitoProv;
    }
    const TDC wLado = l.Lado == 'D' ? TDC::D : l.Lado == 'C' ? TDC::C : TDC::T;
    // The rate differential is marked while it is posted (its cost centres take the debit side).
    FDifAliq = l.Historico == thvLancEntr_DifAliq;
    ADDOnlineMov(wLado, &*c, l.Valor, FDataLan, "TOL_OKA_EMP_TMOVENT", prItem, l.Historico, l.SCP);
    FDifAliq = false;
  }
}

void TLancamentoItemEntradaMGR::GetInsertsOnlineRecontabilizacao(bool prContabilizaDesconto_Ret,
                                                                 const TTipoRecontabiliza& prEscolhas,
                                                                 bool prDifalLancado) {
  using namespace uLancamentoItemEntradaMGR_;
  DecideOnlinePorRateio(this);
  TLancamentoItemEntrada::GetInsertsOnlineRecontabilizacao();
  if (!GetValidarLancamento()) LancaAjusteSpedE115(nullptr);
  TField* wSituacao = FindField("BDCODSITNF");
  if (TVerificaoNotasCanceladas::IsCancelada(wSituacao ? wSituacao->AsInteger() : GetSituacaoNota())) return;
  SetContabilizaDesconto(true, false);
  SetContabilizaRetencao(true, false);
  SetArrayComplementoHistoricoPlanoTroca(this);
  // The withholding and deduction rows are the manager's own aggregates in a re-accounting.
  if (TDAOFactory* r = GetAggregate("TRetencaoEntradaMGR")) SetRetencaoPadraoMGR(r);
  if (TDAOFactory* r = GetAggregate("TOKA_EMP_TMOVENTDEDMGR")) SetDeducaoINSSMGR(r);
  TDadosLancamentoItemEntrada d;
  d.Recontabilizacao = true;
  d.EscolhaDadosLan = prEscolhas.DadosLan;
  d.EscolhaICMS = prEscolhas.ICMS;
  d.EscolhaIPI = prEscolhas.IPI;
  d.EscolhaPis = prEscolhas.Pis;
  d.EscolhaCofins = prEscolhas.Cofins;
  d.Validando = GetValidarLancamento();
  d.PorRateio = GetOnlinePorRateio();
  d.Valor = CampoMoeda(this, "BDVLRCONTAB");
  d.ContabilizaDesconto = prContabilizaDesconto_Ret;
  d.ContabilizaRetencao = prContabilizaDesconto_Ret;
  if (const TTipoIntImp* T = GetTipoIntImp()) {
    d.TipoDesconto = T->FTIPOINTDESCONTO;
    d.TipoICMS = T->FTIPOINTICMS;
    d.TipoIPI = T->FTIPOINTIPI;
    d.TipoPIS = T->FTIPOINTPIS;
    d.TipoCOFINS = T->FTIPOINTCOFINS;
  }
  d.Desconto = d.TipoDesconto != tiNotaCapaDesc ? CampoMoeda(this, "BDDESCONTO") : CampoMoeda(this, "BDDESCONTONOTA");
  TDAOFactory* H = TemLinha(GetParent()) ? GetParent() : nullptr;
  d.CondPgto = FindField("BDCONDPGTO") ? CampoInteiro(this, "BDCONDPGTO") : CampoInteiro(H, "BDCONDPGTO");
  if (!d.PorRateio && d.EscolhaDadosLan) {
    if (d.Desconto > Currency() && (d.ContabilizaDesconto || d.TipoDesconto == tiNotaCFOPDesc)) {
      std::optional<TConf_Online_Lista> wLista;
      if (d.TipoDesconto != tiNotaCFOPDesc) {
        wLista = GetContas("ENTDESC", ttoDESC, true, false, FDataLan, this);
      } else if (d.CondPgto >= 0 && d.CondPgto <= 2) {
        static const char* const cNat[] = {"NATVDESC", "NATPDESC", "NATODESC"};
        wLista = GetContas(cNat[d.CondPgto], ttoDESCNAT, false, false, FDataLan, this);
      }
      d.DescontoTemCredito = wLista && wLista->wCreditoProv > 0;
    }
    GetRetencaoCalculada(this, FRetencaoPadraoMGR, d.Retencoes, false, GetAggregate("TOKA_EMP_TMOVENTFUNRURALMGR"),
                         FDeducaoINSSMGR);
    RetencoesPorRegime(d.Retencoes, H, d.CondPgto);
  }
  d.ICMS = CampoMoeda(this, "BDVLRICMS");
  d.ST = CampoMoeda(this, "BDVLRST");
  d.IPI = CampoMoeda(this, "BDVLRIPI");
  d.PIS = CampoMoeda(this, "BDVLRPIS");
  d.COFINS = CampoMoeda(this, "BDVLRCOFINS");
  d.Diferencial = CampoMoeda(this, "BDVLRDIFENTALIQ");
  d.FCPDest = CampoMoeda(this, "BDVLR_FCP_UF_DEST");
  d.DifalDest = CampoMoeda(this, "BDVLRICMS_UF_DEST");
  d.DifalRem = CampoMoeda(this, "BDVLRICMS_UF_REM");
  d.DifalJaLancado = prDifalLancado;
  if (d.TipoICMS == cTipoIntICMSSimplesNacional) {
    const int wRef = DateToRef(FDataLan);
    d.GuiaSNICMS = ContabilizaGuiaSN(nullptr, wRef, false, 0, "BDTIPOINTICMS");
    d.GuiaSNDifal = ContabilizaGuiaSN(nullptr, wRef, true, 3, "BDTIPOINTICMS");
  }
  PostaLancamentos(PlanoLancamentosItemEntrada(d), this, true);
  if (prEscolhas.DadosLan) EntradaParcela(this, true);
  SetLimpaArrayComplemento();
  SetContabilizaDesconto(true, true);
  SetContabilizaRetencao(true, true);
  if (!GetValidarLancamento()) LancaOcorrenciaGIASP(nullptr);
}

int TLancamentoItemEntradaMGR::GetTipoOcorrenciaGIASP(TDAOFactory* prItem) {
  TDAOFactory* I = prItem ? prItem : this;
  TField* wUF = CampoEmpresa(I, FDaoEmpresa && !FDaoEmpresa->IsEmpty() ? "BDCODUF" : "BDCODUFEMP");
  if (!wUF || wUF->AsInteger() != 26) return -1;
  if (NotaCancelada()) return -1;
  // In a re-accounting only the entry's last item makes them.
  if (FRecontabilizando || (Owner() && Owner()->ClassName() == "TProcessoRecontabilizacaoMGR"))
    if (TField* f = FindField("BDULTIMAORDEM"); f && !f->AsBoolean()) return -1;
  const int wTipo = GetDifAliqEstado(GetUFEmpresa(I), "", (I->FindField("BDCODEMP") ? I->FieldByName("BDCODEMP").AsInteger() : GetCODEMP()), DateToRef(GetDataLan()));
  return wTipo == 0 || wTipo == 1 ? wTipo : -1;
}

void TLancamentoItemEntradaMGR::LancaOcorrenciaGIASP(TDAOFactory* prItem) {
  switch (GetTipoOcorrenciaGIASP(prItem)) {
    case 1: GravaOcorrenciasGIASP(prItem, FDiferencialAliquota); break;
    case 0: GravaOcorrenciasGIASP(prItem, FDiferencialAliquotaPR); break;
    default: break;
  }
}

bool TLancamentoItemEntradaMGR::CreditoPresumidoDIME(TDAOFactory* prItem) {
  TField* f = CampoEmpresa(prItem ? prItem : this, "BDCODCONFDIMESC");
  if (!f || f->IsNull()) return false;
  TTextoSQL w("SELECT BDCREDITOPRESUMIDO FROM OKA_ESTADOS_TCONFDIMESC WHERE BDCODCONFDIMESC = ");
  w << f->AsInteger();
  if (!FConfDime) FConfDime = TSQLMGR::CreateMgr(this);
  if (w.Texto() != FSQLConfDime || !Importando()) {
    FConfDime->CommandText(w.Texto());
    FSQLConfDime = w.Texto();
  }
  return !FConfDime->IsEmpty() && FConfDime->FieldByName("BDCREDITOPRESUMIDO").AsBoolean();
}

void TLancamentoItemEntradaMGR::SetOKA_EMP_TMOVCCENT(TOKA_EMP_TMOVCCPADRAO_YKMGR* prCC) { FCentroCusto = Liga(prCC); }

bool TLancamentoItemEntradaMGR::ADDOnlineMov(TDC prDC, TConf_Online_Lista* prContas, Currency prValor,
                                             TDateTime prData, const std::string& prTabelaVinculo,
                                             TDAOFactory* prItem, int prTipoHistorico, bool prPorSCP) {
  if (!TLancamentoItemEntrada::ADDOnlineMov(prDC, prContas, prValor, prData, prTabelaVinculo, prItem, prTipoHistorico,
                                            prPorSCP))
    return false;
  TTipoOperacaoCC wOperacao = tocNenhum;
  switch (prTipoHistorico) {
    case thvLancEntr_Royalties: case thvLancEntr_RetPIS: case thvLancEntr_RetCofins: case thvLancEntr_RetCS:
    case thvLancEntr_RetIR: case thvLancEntr_RetINSS: case thvLancEntr_RetISS: case thvLancEntr_RetFunRural:
    case thvLancEntr_RETINSS15: case thvLancEntr_RETINSS20: case thvLancEntr_RETINSS25:
      wOperacao = tocRetencao;
      break;
    case thvLancEntr_ICMS: case thvLancEntr_ICMSST: case thvLancEntr_IPI: case thvLancEntr_PIS:
    case thvLancEntr_Cofins: case thvLancEntr_DifAliq: case thvLancEnt_ICMSFCPST: case thvLancEnt_ICMSCONC:
    case thvLancEnt_ICMSFCPOP:
      wOperacao = tocImposto;
      break;
    // The destination and sender DIFAL, the presumed credit's reversal and the anticipation never go
    // to the cost centres.
    case thvLancEntr_FCP_UF_Destino: case thvLancEntr_Difal_UF_Destino: case thvLancEntr_Difal_UF_Remetente:
    case thvLancEnt_ICMSESTORNO: case thvLancEntr_Antecipacao:
      return true;
    case thvLancEntr_Desconto:
      wOperacao = tocDesconto;
      break;
    default:
      break;
  }
  // The taxes of an item whose apportionment has cost-centre rows go to those rows.
  const bool wImpostoRateado = prTipoHistorico == thvLancEntr_ICMS || prTipoHistorico == thvLancEntr_ICMSST ||
                               prTipoHistorico == thvLancEntr_IPI || prTipoHistorico == thvLancEntr_PIS ||
                               prTipoHistorico == thvLancEntr_Cofins || prTipoHistorico == thvLancEntr_DifAliq ||
                               prTipoHistorico == thvLancEnt_ICMSFCPST;
  if (wImpostoRateado && TemCentroCustoRateio(prItem)) {
    SetDadosCCRat(prItem, RoundCurrency(prValor, 4), prPorSCP);
    return true;
  }
  SetDadosCC(prItem, RoundCurrency(prValor, 4), prPorSCP, prDC, wOperacao);
  return true;
}

void TLancamentoItemEntradaMGR::SetDadosCCRat(TDAOFactory* prItem, Currency prValor, bool prPorSCP) {
  if (GetValidarLancamento()) return;
  TDAOFactory* C = GetDaoCadCC();
  if (!C || C->IsEmpty()) return;
  TField* f = C->FindField("bdrateioimpostos");
  if (!f || !f->AsBoolean()) return;
  SetDadosCCRatItem(prItem, prValor, prPorSCP, FDifAliq ? 'D' : 'C');
}

void TLancamentoItemEntradaMGR::SetDadosCC(TDAOFactory* prItem, Currency prValor, bool prPorSCP, TDC prDC,
                                           TTipoOperacaoCC prOperacao) {
  using namespace uLancamentoItemEntradaMGR_;
  if (prOperacao == tocImposto || prOperacao == tocRetencao || prOperacao == tocDesconto) {
    // Taxes, withholdings and discounts are split only when the company's cost-centre plan says so.
    TDAOFactory* C = GetDaoCadCC();
    if (!C || C->IsEmpty()) return;
    TField* f = C->FindField(prOperacao == tocImposto    ? "bdrateioimpostos"
                             : prOperacao == tocRetencao ? "BDRATEIORETENCOES"
                                                         : "BDRATEIODESCONTOS");
    if (!f || !f->AsBoolean()) return;
  }
  if (GetValidarLancamento() || !FCentroCusto) return;
  TDAOFactory* I = prItem ? prItem : this;
  const int wEmp = CampoInteiro(I, "BDCODEMP") > 0 ? CampoInteiro(I, "BDCODEMP") : GetCODEMP();
  FCentroCusto->SetEmpresa(wEmp);
  FCentroCusto->SetBDChave(CampoInteiro(I, "BDCHAVE"));
  FCentroCusto->SetBDOrdem(CampoInteiro(I, "BDORDEM"));
  FCentroCusto->SetOrdemRat(0);
  // Whether the list of the posting allows posting by CFOP (the on-line pass keeps it).
  FCentroCusto->SetContabilizaCFOP(TLancamentoItemPadraoMGR::GetContabilizaCFOP());
  FCentroCusto->SetChaveLanOnline(FChaveContabilidade);
  const int wSCP = prPorSCP ? GetCodEmpSCP(CampoInteiro(I, "BDCODSCP"), wEmp) : 0;
  const char wLado = prDC == TDC::D ? 'D' : prDC == TDC::C ? 'C' : 'T';
  // Taxes and withholdings fall on the opposite side of their lines; every other value on its own.
  const bool wLadoFixo = prOperacao != tocImposto && prOperacao != tocRetencao;
  if (!Importando()) {
    FCentroCusto->ADDOnlineCC(wLado, Criar_Contabilizacao(100), nullptr, prValor, wSCP >= 1 ? wSCP : 0, wLadoFixo,
                              wLado);
    return;
  }
  // In an import the rows are staged beside the postings (fourth place of the on-line list).
  TDAOFactory* wStaging = FListaDAOOnLine.size() > 3 ? FListaDAOOnLine[3] : nullptr;
  if (!wStaging) return;
  FCentroCusto->ADDOnlineCC(wLado, nullptr, wStaging, prValor, wSCP >= 1 ? wSCP : 0, wLadoFixo, wLado);
}

void TLancamentoItemEntradaMGR::GravaOcorrenciasGIASP(TDAOFactory* prItem, TDAOFactory* prLinhas) {
  TDAOFactory* I = prItem ? prItem : this;
  if (Importando()) {
    // Staged with the import's rows, on its own occurrence managers.
    auto* wTOL = dynamic_cast<TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR*>(FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO);
    auto* wOco = dynamic_cast<TOKA_EMP_TMOVOCO_GIASPMGR*>(FOKA_EMP_TMOVOCO_GIASPDAO);
    if (wTOL && wOco && prLinhas && !prLinhas->IsEmpty()) wTOL->ExecutaInsertsImportacaoOcorrencia(I, prLinhas, wOco);
    return;
  }
  // A saved item: its earlier occurrences are removed, then the new ones written, with the
  // accounting run.
  std::unique_ptr<TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR> wTOL(TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::CreateMgr(nullptr, false, false));
  TContabilizacaoMGR* wContab = Criar_Contabilizacao(100);
  wTOL->ExecutaDeleteLancamentosOcorrencia(I, wContab);
  if (!prLinhas) return;
  // The rows held belong to the manager's current item; another stored item of the entry, posted
  // again with it, takes its own stored rows.
  std::unique_ptr<TSQLMGR> wGravadas;
  TDAOFactory* wLinhas = prLinhas;
  const int wOrdem = CampoInteiro(I, "BDORDEM");
  if (I != this && wOrdem != GetORDEM()) {
    wGravadas.reset(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select * from ");
    w.Identificador(prLinhas->GetTableNamePhysicist());
    w << " where BDCODEMP = " << CampoInteiro(I, "BDCODEMP")
      << " and BDCHAVE = " << CampoInteiro(I, "BDCHAVE") << " and BDORDEM = " << wOrdem;
    wGravadas->CommandText(w.Texto());
    wLinhas = wGravadas.get();
  }
  if (wLinhas->IsEmpty()) return;
  std::string wNumDoc;
  if (TDAOFactory* H = GetParent(); H && !H->IsEmpty())
    if (TField* f = H->FindField("BDNUMDOCINI")) wNumDoc = Trim(f->AsString());
  if (wNumDoc.empty()) wNumDoc = FNRDOC;
  wTOL->ExecutaInsertsLancamentosOcorrencia(I, wLinhas, wContab, DateToRef(GetDataLan()), wNumDoc);
}

bool TLancamentoItemEntradaMGR::ExcluiLancOnLineInconsistente() {
  const bool wBase = TLancamentoItemEntrada::ExcluiLancOnLineInconsistente();
  if (IsEmpty()) return wBase;
  TTOL_OKA_EMP_TMOVENTOCO_GIASPMGR::ExcluiLancOnlineTolOcorrencia_GIASP(this, FListaDAOOnLine, GetORDEM(), GetCHAVE(),
                                                                      GetCODEMP());
  return wBase;
}

void TLancamentoItemEntradaMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoItemEntrada::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FAntecipacao) FAntecipacao = nullptr;
  if (prComponent == FAntecipacaoPR) FAntecipacaoPR = nullptr;
  if (prComponent == FCentroCusto) FCentroCusto = nullptr;
  if (prComponent == FConfDime) FConfDime = nullptr;
  if (prComponent == FOKA_EMP_TMOVOCO_GIASPDAO) FOKA_EMP_TMOVOCO_GIASPDAO = nullptr;
  if (prComponent == FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO) FTOL_OKA_EMP_TMOVENTOCO_GIASPDAO = nullptr;
}

Currency TLancamentoItemEntradaMGR::GetValorAntecipacao(TDAOFactory* prItem, int prOrdem,
                                                        bool prDoBanco) {
  if (GetTipoAntecipacaoICMSEmpresa(prItem ? prItem : this) != 0)
    return TotalDiferencial(FAntecipacao, "BDIMPRECOLHER", prOrdem, prDoBanco);
  return TotalDiferencial(FAntecipacaoPR, "BDVLRANT", prOrdem, prDoBanco);
}

bool TLancamentoItemEntradaMGR::GetPodeContabilizarAntecipacao(TDAOFactory* prItem) {
  TDAOFactory* d = GetTipoAntecipacaoICMSEmpresa(prItem ? prItem : this) != 0 ? FAntecipacao : FAntecipacaoPR;
  return d && (d->Active() || d->GetTypePost() == tpIntegracao);
}

void TLancamentoItemEntradaMGR::pCarregaContasOnLine(const std::vector<std::string>& prClassificacoes) {
  CarregaContasEspecie(prClassificacoes, "ENT", true);
}

}  // namespace escrita
