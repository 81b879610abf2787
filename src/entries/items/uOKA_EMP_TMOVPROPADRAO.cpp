#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

#include <set>

#include "core/uUtil_YK.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROPADRAO_ {
double Arred2(Currency prValor) { return GetArredonda(prValor.ToDouble(), 2); }
double Arred2(double prValor) { return GetArredonda(prValor, 2); }
}  // namespace uOKA_EMP_TMOVPROPADRAO_

// ---- Key rungs ------------------------------------------------------------------------------------

bool TDAOFactoryLancamentoItens_YK::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FORDEM = 0;
  return true;
}

bool TDAOFactoryLancamentoItens_YKMGR::Inicializa() {
  TDAOFactoryLancamentoItens_YK::Inicializa();
  FEditORDEM = nullptr;
  return true;
}

bool TDAOFactoryLancamentoItensProduto::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  FORDEMPRO = 0;
  return true;
}

bool TDAOFactoryLancamentoItensProdutoMGR::Inicializa() {
  TDAOFactoryLancamentoItensProduto::Inicializa();
  FEditCODPRO = nullptr;
  FEditORDEMPRO = nullptr;
  return true;
}

// ---- Product line ---------------------------------------------------------------------------------

bool TOKA_EMP_TMOVPROPADRAO::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  FSomaPISST = -1;
  FSomaCOFINSST = -1;
  return true;
}

bool TOKA_EMP_TMOVPROENT::Inicializa() {
  TOKA_EMP_TMOVPROPADRAOMGR::Inicializa();
  FCODNATBC = 0;
  return true;
}

// ---- Manager --------------------------------------------------------------------------------------

TOKA_EMP_TMOVPROPADRAOMGR::~TOKA_EMP_TMOVPROPADRAOMGR() {
  // Handed references: dropped, never freed. The nature-of-revenue table is a child component.
  FVarAliqICMSDAO = nullptr;
  FDaoEmpresaLancamento = nullptr;
  FDaoNaturezaLancamento = nullptr;
  FDAOMovProdExistentes = nullptr;
  FListaCST.clear();
}

bool TOKA_EMP_TMOVPROPADRAOMGR::Inicializa() {
  TOKA_EMP_TMOVPROPADRAO::Inicializa();
  FValorContab = 0;
  FValorDesconto = 0;
  FDescontoIcmsDifal = Currency();
  FCFOP = 0;
  FNotaComplementar = false;
  FTrataCST_060 = false;
  FVLRCREDICMSSN = Currency(-1);
  FVerificaValorContabilTotProdutos = false;
  FLancBloqExistente = false;
  FVarAliqICMSDAO = nullptr;
  FDAOOperacoesMedicamentos = nullptr;
  FDaoGRF = nullptr;
  FDAOVINCBEM = nullptr;
  FDAOC177 = nullptr;
  FDaoEmpresaLancamento = nullptr;
  FDaoNaturezaLancamento = nullptr;
  FDAOMovProdExistentes = nullptr;
  FListaCST.clear();
  FEditBASEICMS = FEditVLRICMS = FEditISENTASICMS = FEditOUTRASICMS = FEditBASEST = FEditVLRST = nullptr;
  FEditICMSRETENT = FEditBASEIPI = FEditVLRIPI = FEditISENTASIPI = FEditOUTRASIPI = nullptr;
  FEditFCPRetido = FEditValorFCP = nullptr;
  FEditAliqICMS = FEditRedBCICMS = FEditAliqST = nullptr;
  return true;
}

void TOKA_EMP_TMOVPROPADRAOMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TMOVPROPADRAO::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (static_cast<TComponent*>(FVarAliqICMSDAO) == prComponent) FVarAliqICMSDAO = nullptr;
  if (FDaoEmpresaLancamento == prComponent) FDaoEmpresaLancamento = nullptr;
  if (FDaoNaturezaLancamento == prComponent) FDaoNaturezaLancamento = nullptr;
  if (FDAOMovProdExistentes == prComponent) FDAOMovProdExistentes = nullptr;
  if (FDaoNatRec == prComponent) FDaoNatRec = nullptr;
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetVarAliqICMSDAO(TVarAliqICMSMGR* prMgr) {
  FVarAliqICMSDAO = prMgr;
  if (prMgr) prMgr->FreeNotification(this);
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetDaoEmpresaLancamento(TDAOFactory* prDao) {
  FDaoEmpresaLancamento = prDao;
  if (prDao) prDao->FreeNotification(this);
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetDaoNaturezaLancamento(TDAOFactory* prDao) {
  FDaoNaturezaLancamento = prDao;
  if (prDao) prDao->FreeNotification(this);
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetDAOMovProdExistentesDAO(TDAOFactory* prDao) {
  FDAOMovProdExistentes = prDao;
  if (prDao) prDao->FreeNotification(this);
}

// ---- Totals ---------------------------------------------------------------------------------------

Currency TOKA_EMP_TMOVPROPADRAOMGR::GetTotalCampo(const std::string& prCampo) {
  Currency w;
  for (First(); !Eof(); Next()) w = w + FieldByName(prCampo).AsCurrency();
  return w;
}

Currency TOKA_EMP_TMOVPROPADRAOMGR::GetTotVlrMono() {
  Currency w;
  for (First(); !Eof(); Next()) {
    const int wCst = GetCODCSTICMS();
    auto i = FTextoCSTICMS.find(wCst);
    if (i == FTextoCSTICMS.end()) {
      const Variant v = Conexao().ValorSQL("SELECT BDCSTICMS FROM OKA_BASE_TTABCSTICMS WHERE BDCODCSTICMS = " +
                                           std::to_string(wCst));
      i = FTextoCSTICMS.emplace(wCst, Trim(v.AsStringDef())).first;
    }
    const std::string wSemOrigem = i->second.size() > 1 ? i->second.substr(1) : std::string();
    if (wSemOrigem == "02" || wSemOrigem == "15") w = w + GetVlrICMSMono();
  }
  return w;
}

Currency TOKA_EMP_TMOVPROPADRAOMGR::GetTotVlrST() { return GetTotalCampo("BDVLRST") + GetTotVlrMono(); }

// ---- Shared rates ---------------------------------------------------------------------------------

Currency TOKA_EMP_TMOVPROPADRAOMGR::GetTotAliqST() {
  if (RecordCount() == 0) return Currency();
  Currency wRef;
  bool wAchou = false;
  for (First(); !Eof(); Next()) {
    const Currency a = GetALIQST();
    if (!wAchou) {
      if (a != Currency()) {
        wRef = a;
        wAchou = true;
      }
    } else if (a != wRef) {
      return Currency();
    }
  }
  return wRef;
}

namespace uOKA_EMP_TMOVPROPADRAO_ {
// Each line's rate against the previous line's when that one is above 0; a difference gives 0.
Currency AliqComum(TDAOFactory& prDao, const std::string& prCampo, Currency prInicial) {
  Currency wAnterior = prInicial;
  for (prDao.First(); !prDao.Eof(); prDao.Next()) {
    const Currency a = prDao.FieldByName(prCampo).AsCurrency();
    if (wAnterior > Currency() && a != wAnterior) return Currency();
    wAnterior = a;
  }
  return wAnterior;
}
}  // namespace uOKA_EMP_TMOVPROPADRAO_

Currency TOKA_EMP_TMOVPROPADRAOMGR::VerificaAliqCBS() {
  if (RecordCount() == 0) return FieldByName("BDIBS_CBS_ALIQ_CBS").AsCurrency();
  return uOKA_EMP_TMOVPROPADRAO_::AliqComum(*this, "BDIBS_CBS_ALIQ_CBS", Currency());
}

Currency TOKA_EMP_TMOVPROPADRAOMGR::VerificaAliqIBS(const std::vector<std::string>& prCampos) {
  Currency w;
  for (const std::string& c : prCampos) {
    if (RecordCount() == 0) return FieldByName(c).AsCurrency();
    w = uOKA_EMP_TMOVPROPADRAO_::AliqComum(*this, c, w);
  }
  return w;
}

Currency TOKA_EMP_TMOVPROPADRAOMGR::VerificaAliqIS() {
  if (FieldByName("BDIS_ALIQUOTA_ESPECIFICO").AsCurrency() > Currency() &&
      FieldByName("BDIS_ALIQUOTA").AsCurrency() > Currency())
    return Currency();
  if (RecordCount() == 0) return FieldByName("BDIS_ALIQUOTA").AsCurrency();
  Currency wUltima;
  for (First(); !Eof(); Next())
    for (const char* c : {"BDIS_ALIQUOTA", "BDIS_ALIQUOTA_ESPECIFICO"}) {
      const Currency a = FieldByName(c).AsCurrency();
      if (a <= Currency()) continue;
      if (wUltima > Currency() && a != wUltima) return Currency();
      wUltima = a;
    }
  return wUltima;
}

bool TOKA_EMP_TMOVPROPADRAOMGR::fAliquotasDiferentes(Currency& prAliquota) {
  prAliquota = Currency();
  for (First(); !Eof(); Next()) {
    const Currency a = GetALIQICMS();
    if (a == Currency()) continue;
    if (prAliquota == Currency())
      prAliquota = a;
    else if (a != prAliquota)
      return true;
  }
  return false;
}

Currency TOKA_EMP_TMOVPROPADRAOMGR::GetValorAliquota() {
  Currency wAliq;
  if (!fAliquotasDiferentes(wAliq)) return GetTotBaseICMS() > Currency() ? wAliq : Currency();
  TVarAliqICMSMGR* v = FVarAliqICMSDAO;
  if (!v) return Currency();
  // Several rates: the rate rows are rebuilt from the lines (rows of rates no longer present keep
  // base and value 0).
  for (v->First(); !v->Eof(); v->Next()) {
    v->Edit();
    v->SetBASEICMS(0);
    v->SetVLRICMS(0);
    v->Post();
  }
  for (First(); !Eof(); Next()) {
    const Currency a = GetALIQICMS();
    if (a == Currency()) continue;
    const int wEmp = GetCODEMP(), wChave = GetCHAVE(), wOrdem = FieldByName("BDORDEM").AsInteger();
    bool wAchou = false;
    for (v->First(); !v->Eof(); v->Next())
      if (v->GetCODEMP() == wEmp && v->GetCHAVE() == wChave && v->GetORDEM() == wOrdem &&
          Currency(v->GetALIQICMS()) == a) {
        wAchou = true;
        break;
      }
    if (wAchou) {
      v->Edit();
    } else {
      const int wQtd = v->RecordCount();
      v->Append();
      v->SetORDEMICMS(wQtd + 1);
      v->SetCODEMP(wEmp);
      v->SetCHAVE(wChave);
      v->SetORDEM(wOrdem);
      v->SetALIQICMS(a.ToDouble());
      v->SetBASEICMS(0);
      v->SetVLRICMS(0);
    }
    v->SetBASEICMS(v->GetBASEICMS() + GetBCICMS().ToDouble());
    v->SetVLRICMS(v->GetVLRICMS() + GetVLRICMS().ToDouble());
    v->Post();
  }
  if (FEditVLRICMS) FEditVLRICMS->SetVale(GetTotVlrICMS());
  return Currency();
}

// ---- Accounting value -----------------------------------------------------------------------------

bool TOKA_EMP_TMOVPROPADRAOMGR::FlagVerdadeiro(TDAOFactory* prDao, const char* prCampo) {
  if (!prDao) return false;
  TField* f = prDao->FindField(prCampo);
  if (!f || f->IsNull()) return false;
  if (f->DataType() == ftBoolean) return f->AsBoolean();
  return SameText(Trim(f->AsString()), "TRUE");
}

bool TOKA_EMP_TMOVPROPADRAOMGR::isVlrContabilDifValProdutos() {
  Currency w = getTotalProdutos() + getTotalDespAce() + GetTotVlrFrete() + GetTotVlrSeguro() + GetTotFCPRetido() -
               GetTotVlrDesc() - GetTotVlrAbatnt();
  if (!FlagVerdadeiro(FDaoEmpresaLancamento, "BDSOMASTPROD") && !FlagVerdadeiro(FDaoNaturezaLancamento, "BDSOMASTPROD"))
    w = w + GetTotVlrST();
  if (!FlagVerdadeiro(FDaoEmpresaLancamento, "BDSOMAIPIPROD") &&
      !FlagVerdadeiro(FDaoNaturezaLancamento, "BDSOMAIPIPROD"))
    w = w + GetTotVlrIPI();
  w = w - GetTotVlrMono();
  return uOKA_EMP_TMOVPROPADRAO_::Arred2(w) != uOKA_EMP_TMOVPROPADRAO_::Arred2(FValorContab);
}

void TOKA_EMP_TMOVPROPADRAOMGR::pVerificaValContTotProd() {
  if (FVerificaValorContabilTotProdutos && isVlrContabilDifValProdutos())
    DlgWarOk("Soma dos valores dos produtos é menor que o valor contábil.");
}

void TOKA_EMP_TMOVPROPADRAOMGR::Show(TComponent* prSender) {
  if (!FParent || FParent->GetState() == sdBrowserDAO) return;
  FVerificaValorContabilTotProdutos = true;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoProduto", prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetValoresTelaLancamento(TComponent* /*prSender*/, int prBaseIsentasOutras) {
  if (FEditBASEICMS) FEditBASEICMS->SetVale(GetTotBaseICMS());
  if (FEditBASEIPI && FEditBASEIPI->Enabled()) {
    FEditBASEIPI->SetVale(GetTotBaseIPI());
    if (FEditVLRIPI) FEditVLRIPI->SetVale(GetTotVlrIPI());
    const Currency wResto = Currency(FValorContab) - FEditBASEIPI->GetValorCurr() -
                            (FEditVLRIPI ? FEditVLRIPI->GetValorCurr() : Currency());
    TEdit_Numerico_Padrao_KVT* wDestino = prBaseIsentasOutras != 0 ? FEditOUTRASIPI : FEditISENTASIPI;
    if (wDestino) wDestino->SetVale(wResto);
  }
  if (FEditBASEST && FEditBASEST->Enabled()) {
    FEditBASEST->SetVale(GetTotBaseST());
    if (FEditVLRST) FEditVLRST->SetVale(GetTotVlrST());
    if (FEditAliqST) FEditAliqST->SetVale(GetTotAliqST());
    // Minas Gerais: outside DAPI operation 4, the ST of the products is ICMS withheld.
    if (FEditVLRST && FEditVLRST->GetValorCurr() > Currency() && FDaoEmpresaLancamento && FEditICMSRETENT &&
        FDaoNaturezaLancamento) {
      TField* wUF = FDaoEmpresaLancamento->FindField("BDSIGLAUF");
      TField* wDapi = FDaoNaturezaLancamento->FindField("BDCODOPDAPI");
      if (wUF && SameText(Trim(wUF->AsString()), "MG") && (!wDapi || wDapi->AsInteger() != 4)) {
        FEditICMSRETENT->SetVale(FEditVLRST->GetValorCurr());
        FEditVLRST->SetVale(Currency());
      }
    }
    if (FEditFCPRetido && FEditFCPRetido->Enabled()) FEditFCPRetido->SetVale(GetTotalCampo("BDFCPRETIDO"));
  }
  if (FEditValorFCP && FEditValorFCP->Enabled()) FEditValorFCP->SetVale(GetTotalCampo("BDVLRFCP"));
  const bool wTemLinhas = RecordCount() > 0;
  if (FEditRedBCICMS) FEditRedBCICMS->SetEditVlrResultado(wTemLinhas ? nullptr : FEditVLRICMS);
  if (!wTemLinhas) return;
  if (FEditAliqICMS) {
    FEditAliqICMS->SetVale(GetValorAliquota());
    FEditAliqICMS->SetDoEnter();
  }
  if (FEditVLRICMS) FEditVLRICMS->SetVale(GetTotVlrICMS());
  if (FEditISENTASICMS) FEditISENTASICMS->SetDoEnter();
  if (FEditOUTRASICMS) FEditOUTRASICMS->SetDoEnter();
}

// ---- Review of an imported line -------------------------------------------------------------------

void TOKA_EMP_TMOVPROPADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVPROPADRAO::GetInconsistenciaRegistroDAO(prLista);
  FLancBloqExistente = false;
  AtualizaCstDoProduto();
  const std::string wOrdemPro = std::to_string(GetORDEMPRO());
  const int wChave = GetCHAVE();
  const int wOrdem = FieldByName("BDORDEM").AsInteger();
  TListaPK wPK = GetObjListaPK();
  if (wChave == 0 || wOrdem == 0) {
    if (prLista)
      prLista->Add_Atencao("Lançamento de produto:  ordem do produto " + wOrdemPro + ": nota relacionada não encontrada!",
                           false, &wPK, ciNenhum);
    FLancBloqExistente = true;
    return;
  }
  TDAOFactory* e = FDAOMovProdExistentes;
  if (e && e->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODPROD;BDQTDITEM;BDVLRITEM;BDVLRDESC;BDVLRDESPACESSORIA",
                        {Variant(GetCODEMP()), Variant(wChave), Variant(wOrdem), Variant(GetCODPROD()),
                         Variant(GetQTDITEM()), Variant(GetVLRITEM()), Variant(GetVLRDESC()),
                         Variant(GetVLRDESPACESSORIA())})) {
    if (prLista)
      prLista->Add_Atencao("Chave NF " + std::to_string(wChave) + ", ordem da NF" + std::to_string(wOrdem) +
                               ", ordem do produto " + wOrdemPro + ": lançamento já existente na base!",
                           false, &wPK, ciRegistroDuplicado);
    FLancBloqExistente = true;
    // Set aside (2: its stored line stays as it is): confirmed, it would be stored a second time.
    if (TField* f = FindField("BDINCONSISTENTE")) {
      Edit();
      f->SetAsInteger(2);
      Post();
    }
    return;
  }
  const std::string wPrefixo = "Lançamento de produto " + std::to_string(wChave) + ", ordem da NF " +
                               std::to_string(wOrdem) + ", ordem do produto " + wOrdemPro;
  std::string wMensagem;
  TField* wIncon = FindField("BDINCONSISTENTE");
  if (uOKA_EMP_TMOVPROPADRAO_::Arred2(GetVLRDESC()) > uOKA_EMP_TMOVPROPADRAO_::Arred2(GetVLRITEM()))
    wMensagem = ": O valor do desconto não pode ser maior que o valor total do produto!";
  else if (GetCODPROD() != 0 && wIncon && wIncon->AsInteger() == 6)
    wMensagem = ": produto não existente na base ou inconsistente!";
  else if (GetCODPROD() == 0)
    wMensagem = ": código do produto não informado!";
  if (!wMensagem.empty() && prLista)
    prLista->Add_Atencao(wPrefixo + wMensagem, false, &wPK, ciNenhum, nullptr, GetChaveSpedArq());
}

void TOKA_EMP_TMOVPROPADRAOMGR::AtualizaCstDoProduto() {
  const std::string wChave = std::to_string(GetCODPROD());
  auto i = FListaCST.find(wChave);
  if (i == FListaCST.end()) {
    FListaCST.emplace(wChave, std::make_unique<TCST>(GetCODPROD(), GetCODCSTICMS(), GetCODCSTIPI(), GetCODCSTPIS(),
                                                     GetCODCSTCOF(), GetALIQICMS(), GetALIQIPI(), GetALIQPIS(),
                                                     GetALIQCOFINS(), GetALIQST()));
    return;
  }
  // The last line checked wins, except for the IPI rate, which keeps its first value.
  TCST& c = *i->second;
  c.SetcstIcms(GetCODCSTICMS());
  c.SetcstIpi(GetCODCSTIPI());
  c.SetcstPis(GetCODCSTPIS());
  c.SetcstCofins(GetCODCSTCOF());
  c.SetAliqIcms(GetALIQICMS());
  c.SetAliqPis(GetALIQPIS());
  c.SetAliqCof(GetALIQCOFINS());
  c.SetAliqIcmsSt(GetALIQST());
}

void TOKA_EMP_TMOVPROPADRAOMGR::SetUpdateCstBD() {
  if (FListaCST.empty()) return;
  std::vector<TImportacaoYKClient::TCstProdutoImportacao> wProdutos;
  for (const auto& [wTexto, c] : FListaCST) {
    TImportacaoYKClient::TCstProdutoImportacao p;
    p.CodProd = c->codprod;
    p.CstIcms = c->cstIcms;
    p.CstIpi = c->cstIpi;
    p.CstPis = c->cstPis;
    p.CstCofins = c->cstCofins;
    p.AliqIcms = c->AliqIcms;
    p.AliqIpi = c->AliqIpi;
    p.AliqPis = c->AliqPis;
    p.AliqCof = c->AliqCof;
    p.AliqIcmsSt = c->AliqIcmsSt;
    wProdutos.push_back(p);
  }
  TImportacaoYKClient(&Conexao()).AtualizarCstProdutos(GetSessaoTable("TCADPRO_VINCMGR"), wProdutos);
}

// ---- Zeroing --------------------------------------------------------------------------------------

void TOKA_EMP_TMOVPROPADRAOMGR::ZeraCampos() {
  FValorContab = 0;
  FValorDesconto = 0;
  SetQTDITEM(0);
  for (const char* c : {"BDVLRABATNT", "BDVLRITEM", "BDREDBCICMS", "BDVLRSEGURO", "BDVLRDESC", "BDVLRFRETE",
                        "BDVLRDESPACESSORIA"})
    FieldByName(c).SetAsCurrency(Currency());
  if (!FNotaComplementar)
    for (const char* c : {"BDBCICMS", "BDALIQICMS", "BDVLRICMS"}) FieldByName(c).SetAsCurrency(Currency());
  for (const char* c : {"BDBCIPI", "BDALIQIPI", "BDVLRIPI", "BDBCPIS", "BDALIQPIS", "BDVLRPIS", "BDBCCOFINS",
                        "BDALIQCOFINS", "BDVLRCOFINS", "BDBCISSQN", "BDALIQISSQN", "BDVLRISSQN", "BDBCST", "BDALIQST",
                        "BDVLRST", "BDBCFCPRETIDO", "BDALIQFCPRETIDO", "BDFCPRETIDO", "BDBCICMSSTRET",
                        "BDALIQIMCSSTRET", "BDVLRICMSSTRET", "BDBCFCPSTRET", "BDALIQFCPSTRET", "BDVLRFCPSTRET",
                        "BDBCICMSEFET", "BDALIQICMSEFET", "BDVLRICMSEFET", "BDBCSTSUBSTITUIDO", "BDALIQSTSUBSTITUIDO",
                        "BDVLRSTSUBSTITUIDO", "BDALIQCREDPRESUMIDO", "BDVLRCREDPRESUMIDO"})
    FieldByName(c).SetAsCurrency(Currency());
}

void TOKA_EMP_TMOVPROPADRAOMGR::ZeraValores(int prCodEmp, int prChave) {
  ZeraLinhasDoLancamento(*this, prCodEmp, prChave, [this] { ZeraCampos(); });
}

std::string TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() {
  static const char* const cCampos[] = {
      "BDQTDITEM",          "BDVLRABATNT",      "BDVLRITEM",         "BDREDBCICMS",       "BDVLRSEGURO",
      "BDVLRDESC",          "BDVLRFRETE",       "BDVLRDESPACESSORIA", "BDBCICMS",         "BDALIQICMS",
      "BDVLRICMS",          "BDBCIPI",          "BDALIQIPI",         "BDVLRIPI",          "BDBCPIS",
      "BDALIQPIS",          "BDVLRPIS",         "BDBCCOFINS",        "BDALIQCOFINS",      "BDVLRCOFINS",
      "BDBCISSQN",          "BDALIQISSQN",      "BDVLRISSQN",        "BDBCST",            "BDALIQST",
      "BDVLRST",            "BDBCFCPRETIDO",    "BDALIQFCPRETIDO",   "BDFCPRETIDO",       "BDBCICMSSTRET",
      "BDALIQIMCSSTRET",    "BDVLRICMSSTRET",   "BDBCFCPSTRET",      "BDALIQFCPSTRET",    "BDVLRFCPSTRET",
      "BDBCICMSEFET",       "BDALIQICMSEFET",   "BDVLRICMSEFET",     "BDBCSTSUBSTITUIDO", "BDALIQSTSUBSTITUIDO",
      "BDVLRSTSUBSTITUIDO", "BDALIQCREDPRESUMIDO"};
  std::string w;
  for (const char* c : cCampos) w += std::string(c) + " = 0, ";
  w += "BDVLRCREDPRESUMIDO = 0  ";
  return w;
}

// ---- Lookups --------------------------------------------------------------------------------------

std::string TOKA_EMP_TMOVPROPADRAOMGR::GetMotivoDesoneracao(int prCodigo) {
  const Variant v = Conexao().ValorSQL("select BDDESCMOTDES from OKA_BASE_TTABMOTDESONERACAO where BDCODMOTDES = " +
                                       std::to_string(prCodigo));
  return v.AsStringDef();
}

std::string TOKA_EMP_TMOVPROPADRAOMGR::GetMotivoDesoneracaoST(int prCodigo) {
  switch (prCodigo) {
    case 1: return "1 - Táxi";
    case 3: return "2 - Produtor Agropecuário";
    case 4: return "3 - Frotista/Locadora";
    case 5: return "4 - Diplomático/Consular";
    case 6:
      return "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução 714/88 e "
             "790/94 – CONTRAN e suas alterações)";
    case 7: return "7 - SUFRAMA";
    case 8: return "8 - Venda a Órgão Público";
    case 9: return "9 - Outros (NT 2011/004)";
    case 10: return "10 - Deficiente Condutor (Convênio ICMS 38/12)";
    case 11: return "11 - Deficiente Não Condutor (Convênio ICMS 38/12)";
    default: return "Motivo não cadastrado";
  }
}

std::string TOKA_EMP_TMOVPROPADRAOMGR::getNaturezaProd(int prCodigo) {
  if (!FDaoNatRec) {
    FDaoNatRec = TSQLMGR::CreateMgr(this);
    FDaoNatRec->CommandText("select T.BDCODNATREC, T.BDNATREC from OKA_BASE_TTAB_NATREC T");
  }
  if (!FDaoNatRec->SearchKey("BDCODNATREC", {Variant(prCodigo)})) return std::string();
  return FDaoNatRec->FieldByName("BDNATREC").AsString();
}

std::string TOKA_EMP_TMOVPROPADRAOMGR::GetNatCredExp(int prCFOP) {
  static const std::set<int> c01 = {1102, 1113, 1117, 1118, 1121, 1251, 1403, 1652, 2102, 2113,
                                    2117, 2118, 2121, 2251, 2403, 2652, 3102, 3251, 3652};
  static const std::set<int> c02 = {1101, 1111, 1116, 1120, 1122, 1126, 1128, 1401, 1407, 1556,
                                    1651, 1653, 2101, 2111, 2116, 2120, 2122, 2126, 2128, 2401,
                                    2407, 2556, 2651, 2653, 3101, 3126, 3128, 3556, 3651, 3653};
  static const std::set<int> c03 = {1124, 1125, 1933, 2124, 2125, 2933};
  static const std::set<int> c12 = {1201, 1202, 1203, 1204, 1410, 1411, 1660, 1661, 1662,
                                    2201, 2202, 2410, 2411, 2660, 2661, 2662};
  static const std::set<int> c13 = {1922, 2922};
  if (c01.count(prCFOP)) return "01";
  if (c02.count(prCFOP)) return "02";
  if (c03.count(prCFOP)) return "03";
  if (c12.count(prCFOP)) return "12";
  if (c13.count(prCFOP)) return "13";
  return std::string();
}

bool TOKA_EMP_TMOVPROPADRAOMGR::IsCFOPBemAtivo() const {
  if (FCFOP == 0) return false;
  const int wResto = FCFOP % 1000;  // digits 2 to 4 of the CFOP
  return wResto == 406 || wResto == 551 || wResto == 552;
}

// ---- Bindings -------------------------------------------------------------------------------------

}  // namespace escrita
