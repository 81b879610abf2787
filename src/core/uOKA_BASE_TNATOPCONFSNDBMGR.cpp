#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

// ---- Company data --------------------------------------------------------------------------------

std::string AtividadesSNDaEmpresa(TDAOFactory& prEmpresa, int prAno) {
  auto wSim = [&](const char* prCampo) {
    TField* f = prEmpresa.FindField(prCampo);
    return f && f->AsBoolean();
  };
  std::string w;
  auto wAdd = [&](int prCodigo) {
    if (!w.empty()) w += ",";
    w += std::to_string(prCodigo);
  };
  if (wSim("BDCOMERCIO")) wAdd(1);
  if (wSim("BDINDUSTRIA")) wAdd(2);
  if (wSim("BDSERVICO")) {
    if (prAno >= 2018) {
      if (wSim("BDANEXOIII_2018")) wAdd(3);
      if (wSim("BDANEXOIV_2018")) wAdd(4);
      if (wSim("BDANEXOV_2018")) wAdd(5);
    } else {
      if (wSim("BDANEXOIII")) wAdd(3);
      if (wSim("BDANEXOIV")) wAdd(4);
      if (wSim("BDANEXOV")) wAdd(5);
      if (wSim("BDANEXOVI")) wAdd(6);
    }
  }
  return w;
}

TDAOFactory* AbreEmpresaSN(TComponent* prOwner, int prCodEmp, int prReferencia) {
  TSQLMGR* w = TSQLMGR::CreateMgr(prOwner);
  w->CommandText("select * from SP_CONSULTAEMPRESAS_SIS(" + std::to_string(prReferencia) + ", " +
                 std::to_string(prCodEmp) + ", 0)");
  return w;
}

int CodigoNaturezaSN(const std::string& prNat) {
  std::string w;
  for (char c : prNat)
    if (c >= '0' && c <= '9') w += c;
  if (w.empty()) return 0;
  return StrToIntDef(w.size() > 9 ? w.substr(w.size() - 9) : w, 0);
}

std::string ListaCodigosSN(const std::string& prLista) {
  std::string wResultado;
  size_t wInicio = 0;
  while (wInicio <= prLista.size()) {
    size_t wFim = prLista.find(',', wInicio);
    if (wFim == std::string::npos) wFim = prLista.size();
    std::string wItem = Trim(std::string_view(prLista).substr(wInicio, wFim - wInicio));
    if (!wItem.empty()) {
      int wCodigo = 0;
      if (!TryStrToInt(wItem, wCodigo))
        throw EConvertError("Código inválido na lista de códigos do Simples Nacional: " + wItem + ".");
      if (!wResultado.empty()) wResultado += ",";
      wResultado += std::to_string(wCodigo);
    }
    wInicio = wFim + 1;
  }
  return wResultado;
}

std::string ListaInSN(const std::string& prLista) {
  std::string w = ListaCodigosSN(prLista);
  return w.empty() ? "0" : w;
}

bool ExisteLinhaSN(TComponent* prOwner, const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(prOwner));
  w->CommandText(prSQL);
  return !w->IsEmpty();
}

void AcrescentaLinhaMemoriaSN(TDAOFactory* prDAO, const std::vector<std::pair<const char*, Variant>>& prValores) {
  if (!prDAO) return;
  const TTypePost wModo = prDAO->FTypePost;
  prDAO->FTypePost = tpMemory;
  try {
    prDAO->Append();
    for (const auto& [wCampo, wValor] : prValores)
      if (TField* f = prDAO->FindField(wCampo)) f->SetAsVariant(wValor);
    prDAO->Post();
  } catch (...) {
    prDAO->FTypePost = wModo;
    throw;
  }
  prDAO->FTypePost = wModo;
}

int PlanoSNDaEmpresa(TDAOFactory& prEmpresa) {
  TField* f = prEmpresa.FindField("BDCODPLANOCONFSN");
  int w = (f && !prEmpresa.IsEmpty()) ? f->AsInteger() : 0;
  return w >= 1 ? w : 1;
}

namespace {

int AnoDataSN(TDateTime prData) { return prData.Value > 0 ? YearOf(prData) : 0; }

int ReferenciaDataSN(TDateTime prData) {
  if (prData.Value <= 0) return TAmbiente::GetReferenciaAtual();
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

std::string AtividadesDoEditSN(TEdit_Codigo_Search_KVT* prEditEmp, TDateTime prData) {
  if (!prEditEmp || prEditEmp->GetCodigo() <= 0) return "";
  std::unique_ptr<TDAOFactory> w(AbreEmpresaSN(nullptr, prEditEmp->GetCodigo(), ReferenciaDataSN(prData)));
  if (w->IsEmpty()) return "";
  return AtividadesSNDaEmpresa(*w, AnoDataSN(prData));
}

std::string InteiroSN(const Variant& prValor) { return std::to_string(prValor.AsInteger()); }

}  // namespace

// ---- Configurations by nature ------------------------------------------------------------------

TOKA_BASE_TNATOPCONFSNMGR::~TOKA_BASE_TNATOPCONFSNMGR() {
  delete FOKA_BASE_TNATOPCONFSN_TRIB;
  FOKA_BASE_TNATOPCONFSN_TRIB = nullptr;
}

TOKA_BASE_TNATOPCONFSNMGR* TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(TComponent* Owner, bool prCad, bool prCriaTrib) {
  auto* w = CriaMgrTabela<TOKA_BASE_TNATOPCONFSNMGR>(
      Owner, LigacaoTabela("OKA_BASE_TNATOPCONFSN", prCad, false, false, "", "TBOKA_BASE_TNATOPCONFSN"));
  if (prCad || prCriaTrib) w->FOKA_BASE_TNATOPCONFSN_TRIB = TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgr(w, prCad);
  return w;
}

bool TOKA_BASE_TNATOPCONFSNMGR::Inicializa() {
  bool w = TOKA_BASE_TNATOPCONFSN::Inicializa();
  FOKA_BASE_TNATOPCONFSN_TRIB = nullptr;
  Fnat = 0;
  FATV = 0;
  return w;
}

std::string TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp, TDateTime prDataLan) {
  return AtividadesDoEditSN(prEditEmp, prDataLan);
}

std::string TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp,
                                                      TEdit_Date_Padrao_KVT* prEditDataLan) {
  return AtividadesDoEditSN(prEditEmp, prEditDataLan ? prEditDataLan->GetDataTexto() : TDateTime());
}

std::string TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(TDAOFactory* prDAOEmpresaSql,
                                                      TEdit_Date_Padrao_KVT* prEditDataLan) {
  if (!prDAOEmpresaSql || prDAOEmpresaSql->IsEmpty()) return "";
  return AtividadesSNDaEmpresa(*prDAOEmpresaSql,
                               AnoDataSN(prEditDataLan ? prEditDataLan->GetDataTexto() : TDateTime()));
}

void TOKA_BASE_TNATOPCONFSNMGR::GetConsulta(const std::string& prAtv, int prNat, int prConf, int prPlanoSN) {
  std::string w =
      "        SELECT sn.BDCODPLANOCONFSN,SN.bdcodnat, SN.bdcodativsimpnac, atvsn.BDDESCATIV, SN.bdcodconfsn, "
      "SN.bdcodbasesn, SNI.bddescimp, "
      "        SNIT.bddesctipoimp, SNB.BDDESC,  SN.BDPREPONDERANTE,  SN.BDFORMULASUB, SN.BDFORMULAADI"
      " from OKA_BASE_TNATOPCONFSN SN"
      " left outer join OKA_BASE_TCADIMPOSTOSN SNI on (SNI.bdcodimposto = SN.bdcodimposto)"
      " left outer join OKA_BASE_TCADTIPOIMPOSTO SNIT on (SNIT.bdcodtipoimposto = SN.bdcodtipoimposto)"
      " left outer join OKA_BASE_TCADBASESN SNB on (SNB.bdcodbasesn = SN.bdcodbasesn)"
      " left outer join OKA_BASE_TATIVIDADE_SN atvsn on (atvsn.BDCODATIVSIMPNAC = SN.BDCODATIVSIMPNAC)"
      " where SN.BDCODATIVSIMPNAC in (" + ListaInSN(prAtv) + ") and SN.bdcodnat = " + std::to_string(prNat);
  if (prConf > 0) w += " and SN.BDCODCONFSN = " + std::to_string(prConf);
  if (prPlanoSN > 0) w += " and SN.BDCODPLANOCONFSN = " + std::to_string(prPlanoSN);
  CommandText(w);
}

void TOKA_BASE_TNATOPCONFSNMGR::GetConsultaLan(const std::string& prAtv, int prNat, int prCid, int prAtvm,
                                               int prCodConf, int prPlanoConfSN) {
  TTextoSQL wLista;
  wLista.Literal(ListaCodigosSN(prAtv));
  std::string w;
  if (prCid != 0 && prAtvm != 0) {
    w = "select * from OKA_SP_BASE_CONFBASESNATVM(" + wLista.Texto() + ", " + std::to_string(prCid) + ", " +
        std::to_string(prAtvm) + ", " + std::to_string(prPlanoConfSN) + ")";
    if (!ExisteLinhaSN(this, w)) w.clear();
  }
  if (w.empty()) {
    const int wFlag = prAtv.size() > 1 ? 1 : 0;
    w = "select * from OKA_SP_BASE_CONFBASESNNATOP(" + wLista.Texto() + ", " + std::to_string(prNat) + ", " +
        std::to_string(wFlag) + ", " + std::to_string(prPlanoConfSN) + ")";
  }
  if (prCodConf > 0) w += " where bdcodconfsnReal = " + std::to_string(prCodConf);
  CommandText(w);
}

void TOKA_BASE_TNATOPCONFSNMGR::SetDaoFactorySN(TDAOFactory* prDao, const std::string& prNat,
                                                const std::string& prATVs, TEdit_Codigo_Search_KVT* prEditEmp) {
  if (!prDao) return;
  int wPlano = 1;
  if (prEditEmp && prEditEmp->GetCodigo() > 0) {
    std::unique_ptr<TDAOFactory> w(AbreEmpresaSN(nullptr, prEditEmp->GetCodigo(), TAmbiente::GetReferenciaAtual()));
    wPlano = PlanoSNDaEmpresa(*w);
  }
  TTextoSQL wLista;
  wLista.Literal(ListaCodigosSN(prATVs));
  prDao->CommandText("select * from OKA_SP_BASE_CONFBASESNNATOP(" + wLista.Texto() + ", " +
                     std::to_string(CodigoNaturezaSN(prNat)) + ", 0, " + std::to_string(wPlano) + ")");
}

bool TOKA_BASE_TNATOPCONFSNMGR::GetParametrizadoSimplesNacional(TComponent* Owner, const std::string& prNat,
                                                                 const std::string& prATVs, int prCodATVM,
                                                                 int prCodCid) {
  const std::string wLista = ListaCodigosSN(prATVs);
  if (wLista.empty()) return false;
  std::string w = "select BDCODCONFSN from OKA_BASE_TNATOPCONFSN where BDCODNAT = " +
                  std::to_string(CodigoNaturezaSN(prNat)) + " and BDCODATIVSIMPNAC in (" + wLista + ")";
  if (prCodATVM > 0 && prCodCid > 0)
    w += " union all select BDCODCONFATVMSN from OKA_BASE_TCONFATVMSN where bdcodatvm = " + std::to_string(prCodATVM) +
         " and bdcodcid = " + std::to_string(prCodCid) + " and bdcodativsimpnac in (" + wLista + ")";
  return ExisteLinhaSN(Owner, w);
}

bool TOKA_BASE_TNATOPCONFSNMGR::ExistePreponderante(int prAtividade, int prCODNAT, int prCodConfSN, int prPlanoSN) {
  std::string w = "select first 1 BDCODCONFSN from OKA_BASE_TNATOPCONFSN where BDCODNAT = " + std::to_string(prCODNAT) +
                  " and BDCODPLANOCONFSN = " + std::to_string(prPlanoSN) + " and upper(BDPREPONDERANTE) = 'TRUE'";
  if (prAtividade > 0) w += " and BDCODATIVSIMPNAC = " + std::to_string(prAtividade);
  if (prCodConfSN > 0) w += " and BDCODCONFSN <> " + std::to_string(prCodConfSN);
  return ExisteLinhaSN(this, w);
}

bool TOKA_BASE_TNATOPCONFSNMGR::GetjaLancado(const Variant& prCodConfSN, const Variant& prAtv, const Variant& prCODNAT,
                                             const Variant& prCODBASESN, const Variant& prCODIMPOSTO,
                                             const Variant& prCODTIPOIMPOSTO) {
  std::string w = "select first 1 BDCODCONFSN from OKA_BASE_TNATOPCONFSN where BDCODATIVSIMPNAC = " +
                  InteiroSN(prAtv) + " and BDCODNAT = " + InteiroSN(prCODNAT) + " and BDCODBASESN = " +
                  InteiroSN(prCODBASESN);
  if (!prCODIMPOSTO.IsNull()) w += " and BDCODIMPOSTO = " + InteiroSN(prCODIMPOSTO);
  if (!prCODTIPOIMPOSTO.IsNull()) w += " and BDCODTIPOIMPOSTO = " + InteiroSN(prCODTIPOIMPOSTO);
  if (!prCodConfSN.IsNull()) w += " and BDCODCONFSN <> " + InteiroSN(prCodConfSN);
  return ExisteLinhaSN(this, w);
}

bool TOKA_BASE_TNATOPCONFSNMGR::GetPodeFazerCopia(TComponent* /*prSender*/, int prCodATV, const std::string& prCFOP) {
  if (prCFOP.empty()) return false;
  if (!ExisteLinhaSN(this, "select bdCODNAT, BDCODATIVSIMPNAC from OKA_BASE_TNATOPCONFSN where bdCODNAT = " +
                               std::to_string(CodigoNaturezaSN(prCFOP)) +
                               " and BDCODATIVSIMPNAC = " + std::to_string(prCodATV))) {
    DlgInfOk("Não há registro a ser copiado!");
    return false;
  }
  return true;
}

void TOKA_BASE_TNATOPCONFSNMGR::ShowCopiaCFOP(TComponent* prSender, int prCodATV, const std::string& prCFOP) {
  FATV = prCodATV;
  Fnat = CodigoNaturezaSN(prCFOP);
  FAtividadeTela = std::make_unique<TValorTelaSN>(Variant(prCodATV));
  FNaturezaTela = std::make_unique<TValorTelaSN>(Variant(prCFOP));
  TPackagesUtil::CarregaFormParamsObj(
      "TfrCopiaCFOP_SN", prSender ? prSender : Owner(),
      {TObjetoTela(this), TObjetoTela(FAtividadeTela.get()), TObjetoTela(FNaturezaTela.get())});
}

std::string TOKA_BASE_TNATOPCONFSNMGR::GetSqlComboBoxLoockup(const Variant& prBaseSN, const Variant& prImp) {
  std::string w =
      " select distinct(sn.bdcodtipoimposto), tpimp.bddesctipoimp bddesctipoimp from OKA_BASE_TSNTIPOIMPOSTO sn , "
      "OKA_BASE_TCADTIPOIMPOSTO tpimp  where (tpimp.bdcodtipoimposto = sn.BDCODTIPOIMPOSTO) ";
  if (!prBaseSN.IsNull()) w += " and (sn.BDCODBASESN = " + InteiroSN(prBaseSN) + ") ";
  if (!prImp.IsNull()) w += " and (sn.BDCODIMPOSTO =  " + InteiroSN(prImp) + ") ";
  return w;
}

std::string TOKA_BASE_TNATOPCONFSNMGR::GetSqlComboBoxLoockupVazio() {
  return " select sn.bdcodtipoimposto from OKA_BASE_TSNTIPOIMPOSTO sn  where sn.bdcodtipoimposto is null ";
}

void TOKA_BASE_TNATOPCONFSNMGR::MensagemSNNaoLancar() {
  DlgWarOk("Natureza de operação não está parametrizada com as bases do simples nacional!");
}

int TOKA_BASE_TNATOPCONFSNMGR::GetChaveServidor(int prPlanoSN, int prCFOP, int prAtividade, int prChave,
                                                int prQtdChave) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TNATOPCONFSN(prPlanoSN, prCFOP, prAtividade, prChave, prQtdChave);
}

// ---- Tax breakdown by nature -----------------------------------------------------------------------

TOKA_BASE_TNATOPCONFSN_TRIBMGR* TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgr(TComponent* Owner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATOPCONFSN_TRIBMGR>(
      Owner, LigacaoTabela("OKA_BASE_TNATOPCONFSN_TRIB", prCad, false, false, "", "TBOKA_BASE_TNATOPCONFSN_TRIB"));
}

TOKA_BASE_TNATOPCONFSN_TRIBMGR* TOKA_BASE_TNATOPCONFSN_TRIBMGR::CreateMgrFirst0(TComponent* Owner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TNATOPCONFSN_TRIB", prCad, false, false, "", "TBOKA_BASE_TNATOPCONFSN_TRIB");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TNATOPCONFSN_TRIBMGR>(Owner, w);
}

void TOKA_BASE_TNATOPCONFSN_TRIBMGR::SelectGridCadastroFaixas(const std::string& prCODNAT, int prCODATIVSIMPNAC,
                                                              int prCODCONFSN, int prCODPLANOCONFSN) {
  CommandText("Select t.*,t.BDCODIMPOSTO BDCODIMPOSTODESC from " + GetTableNamePhysicist() +
              " t where t.BDCODNAT = " + std::to_string(CodigoNaturezaSN(prCODNAT)) +
              " and t.BDCODATIVSIMPNAC = " + std::to_string(prCODATIVSIMPNAC) + " and t.BDCODCONFSN = " +
              std::to_string(prCODCONFSN) + " and t.BDCODPLANOCONFSN = " + std::to_string(prCODPLANOCONFSN) +
              " order by t.BDORDEMTRIB");
}

void TOKA_BASE_TNATOPCONFSN_TRIBMGR::GetSelectRefreshGridAux(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCODNAT,
                                                             int PRCODCONFSN) {
  CommandText(
      "select t.*, imp.bddescimp, coalesce(tp.bddesctipoimp, '')"
      " || iif(coalesce(t.BDPERCISENCAOICMS, 0) > 0, ' - ' || FN_OKA_SN_PERCENTUAL(t.BDPERCISENCAOICMS) || '% isenção ICMS', '')"
      " || iif(coalesce(t.BDPERCREDBASEISS, 0) > 0, ' - ' || FN_OKA_SN_PERCENTUAL(t.BDPERCREDBASEISS) || '% redução base ISS ', '')"
      " || iif(coalesce(t.BDPERCREDUCAOBASEICMS, 0) > 0, ' - ' || FN_OKA_SN_PERCENTUAL(t.BDPERCREDUCAOBASEICMS) || '% redução base ICMS', '')"
      " BDDESCTIPOIMP"
      " from OKA_BASE_TNATOPCONFSN_TRIB t"
      " left outer join OKA_BASE_TCADIMPOSTOSN imp on (imp.bdcodimposto = t.bdcodimposto)"
      " left outer join OKA_BASE_TCADTIPOIMPOSTO tp on (tp.bdcodtipoimposto = t.bdcodtipoimposto)"
      " where t.BDCODPLANOCONFSN = " + std::to_string(prCODPLANOCONFSN) + " and t.BDCODATIVSIMPNAC = " +
      std::to_string(PRCODATIVSIMPNAC) + " and t.BDCODNAT = " + std::to_string(PRCODNAT) + " and t.BDCODCONFSN = " +
      std::to_string(PRCODCONFSN) + " order by t.BDORDEMTRIB");
}


void GeraTributosMemoriaSN(TDAOFactory* prDAO, TDAOFactory* prdaoConsulta, int prBase, const char* prCampoOrdem,
                           const std::vector<std::pair<const char*, Variant>>& prFixos) {
  std::unique_ptr<TOKA_BASE_TCADIMPOSTOMGR> wImpostos(TOKA_BASE_TCADIMPOSTOMGR::CreateMgr(nullptr, false));
  wImpostos->GetConsulta(prBase);
  prDAO->EmptyDataSetDao();
  if (prdaoConsulta) prdaoConsulta->EmptyDataSetDao();
  prDAO->Cancel();
  int wOrdem = 0;
  for (wImpostos->First(); !wImpostos->Eof(); wImpostos->Next()) {
    const int wImposto = wImpostos->FieldByName("BDCODIMPOSTO").AsInteger();
    std::vector<std::pair<const char*, Variant>> wValores = prFixos;
    wValores.push_back({prCampoOrdem, Variant(++wOrdem)});
    wValores.push_back({"BDCODTIPOIMPOSTO", Variant(1)});
    wValores.push_back({"BDCODIMPOSTO", Variant(wImposto)});
    AcrescentaLinhaMemoriaSN(prDAO, wValores);
    wValores.push_back({"BDCODIMPOSTODESC", Variant(wImposto)});
    AcrescentaLinhaMemoriaSN(prdaoConsulta, wValores);
  }
}

void TOKA_BASE_TNATOPCONFSN_TRIBMGR::SetGeraTributos(int prPlano, int prCFOP, int prAtividade, int prBase,
                                                     TDAOFactory* prdaoConsulta) {
  GeraTributosMemoriaSN(this, prdaoConsulta, prBase, "BDORDEMTRIB",
                        {{"BDCODPLANOCONFSN", Variant(prPlano)},
                         {"BDCODATIVSIMPNAC", Variant(prAtividade)},
                         {"BDCODNAT", Variant(prCFOP)},
                         {"BDCODCONFSN", Variant(0)}});
}

bool TOKA_BASE_TNATOPCONFSN_TRIBMGR::GetImpostoTributacaoJaExistente(const Variant& prCodConfSN, const Variant& prAtv,
                                                                     const Variant& prCODNAT,
                                                                     const Variant& prORDEMTRIB,
                                                                     const Variant& prCODIMPOSTO,
                                                                     const Variant& prCODPLANOCONFSN) {
  std::string w = "select first 1 BDORDEMTRIB from OKA_BASE_TNATOPCONFSN_TRIB where BDCODPLANOCONFSN = " +
                  InteiroSN(prCODPLANOCONFSN) + " and BDCODATIVSIMPNAC = " + InteiroSN(prAtv) + " and BDCODNAT = " +
                  InteiroSN(prCODNAT) + " and BDCODIMPOSTO = " + InteiroSN(prCODIMPOSTO);
  if (!prCodConfSN.IsNull()) w += " and BDCODCONFSN = " + InteiroSN(prCodConfSN);
  if (!prORDEMTRIB.IsNull()) w += " and BDORDEMTRIB <> " + InteiroSN(prORDEMTRIB);
  return ExisteLinhaSN(this, w);
}

int TOKA_BASE_TNATOPCONFSN_TRIBMGR::GetChaveServidor(int prPlanoSN, int prCFOP, int prAtividade, int prCODCONFSN,
                                                     int prChave, int prQtdChave) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TNATOPCONFSN_TRIB(prPlanoSN, prCFOP, prAtividade, prCODCONFSN, prChave, prQtdChave);
}

// ---- Taxes ------------------------------------------------------------------------------------------

TOKA_BASE_TCADIMPOSTOMGR* TOKA_BASE_TCADIMPOSTOMGR::CreateMgr(TComponent* Owner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCADIMPOSTOMGR>(
      Owner, LigacaoTabela("OKA_BASE_TCADIMPOSTOSN", prCad, false, false, "", "TBOKA_BASE_TCADIMPOSTOSN"));
}

void TOKA_BASE_TCADIMPOSTOMGR::GetConsulta(int prBase) {
  std::string w =
      "select sn.bdcodimposto, tpimp.bddescimp, tpimp.BDIGNORACALCULO from oka_base_tsnimposto sn , "
      "OKA_BASE_TCADIMPOSTOSN tpimp  where (tpimp.bdcodimposto = sn.bdcodimposto) and tpimp.bdcodimposto <= 8 ";
  if (prBase != 0) w += " and sn.bdcodbasesn = " + std::to_string(prBase);
  if (prBase == 19 || prBase == 21) w += " AND sn.bdcodimposto <> 3";
  if (prBase == 27) w += " AND sn.bdcodimposto <> 8";
  w += " order by sn.bdcodimposto";
  CommandText(w);
}

}  // namespace escrita
