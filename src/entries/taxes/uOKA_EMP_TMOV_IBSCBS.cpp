#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- Managers --------------------------------------------------------------------------------------

TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TOKA_EMP_TMOV_IBSCBS_PADRAOMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable,
                                                              "");
}

bool TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::Inicializa() {
  TDAOFactoryLancamentoItens_YKMGR::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

void TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::ShowTela(TComponent* prSender, const std::string& prTela) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, {TObjetoTela(this)});
}

void TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::Show(TComponent* prSender) { ShowTela(prSender, "TfrLancamentoIBSCBS"); }

namespace uOKA_EMP_TMOV_IBSCBS_ {

void GradeIBSCBS(TComponent* prSender, TDAOFactory* prDao, TDAOFactory* prItem, const std::string& prTela,
                 bool prRecarrega) {
  if (!prDao) return;
  if (prRecarrega && prDao->GetHugeFileForTpIntegracao() && prDao->GetSessaoImp() > 0 && prItem) {
    const std::string wTabela = TDAOFactory::NomeTabelaSessao("OKA_EMP_TMOVSAI_IBSCBS");
    if (prItem->RecordCount() == 0 || prItem->FieldByName("BDCHAVE").IsNull()) {
      prDao->CommandText("SELECT FIRST 0 * FROM " + wTabela);
    } else {
      TField* wSes = prItem->FindField("BDSESSAO");
      const int wSessao = wSes && !wSes->IsNull() ? wSes->AsInteger() : prItem->GetSessaoImp();
      prDao->CommandText("SELECT * FROM " + wTabela + " WHERE BDSESSAO = " + IntToStr(wSessao) +
                         " AND BDCHAVE = " + IntToStr(prItem->FieldByName("BDCHAVE").AsInteger()) +
                         " AND BDORDEM = " + IntToStr(prItem->FieldByName("BDORDEM").AsInteger()));
    }
  }
  if (prDao->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  prDao->First();
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, {TObjetoTela(prDao)});
}

}  // namespace uOKA_EMP_TMOV_IBSCBS_

void TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDaoIBS_CBS,
                                                        TDAOFactory* prDaoItem) {
  uOKA_EMP_TMOV_IBSCBS_::GradeIBSCBS(prSender, prDaoIBS_CBS, prDaoItem, "TfrImportacaoGrid_LancamentoIBSCBS", true);
}

void TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::ShowGridImportacaoSer(TComponent* prSender, TDAOFactory* prDaoIBS_CBS,
                                                           TDAOFactory* prDaoItem) {
  uOKA_EMP_TMOV_IBSCBS_::GradeIBSCBS(prSender, prDaoIBS_CBS, prDaoItem, "TfrImportacaoGrid_LancamentoSerIBSCBS",
                                     false);
}

namespace uOKA_EMP_TMOV_IBSCBS_ {

template <class T>
T* CriaIBSCBS(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMem, const std::string& prTabela,
              bool prSessao) {
  const TTypePost wPost = prMem ? tpMemory : (prIntegracao ? tpIntegracao : tpTable);
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    prTabela, 0, wPost, prMem ? "bdORDEMLAN" : "");
  if (!prMem) w->SetTipoAgregacaoTreeView(2);
  if (prSessao && prIntegracao && !prMem) w->ConfiguraHugeFileForTpIntegracao(2000);
  return w;
}

}  // namespace uOKA_EMP_TMOV_IBSCBS_

TOKA_EMP_TMOVENT_IBSCBSMGR* TOKA_EMP_TMOVENT_IBSCBSMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao, bool prMem) {
  return uOKA_EMP_TMOV_IBSCBS_::CriaIBSCBS<TOKA_EMP_TMOVENT_IBSCBSMGR>(prOwner, prCad, prIntegracao, prMem,
                                                                       "OKA_EMP_TMOVENT_IBSCBS", false);
}

TOKA_EMP_TMOVSER_IBSCBSMGR* TOKA_EMP_TMOVSER_IBSCBSMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao, bool prMem) {
  return uOKA_EMP_TMOV_IBSCBS_::CriaIBSCBS<TOKA_EMP_TMOVSER_IBSCBSMGR>(prOwner, prCad, prIntegracao, prMem,
                                                                       "OKA_EMP_TMOVSER_IBSCBS", false);
}

TOKA_EMP_TMOVSAI_IBSCBSMGR* TOKA_EMP_TMOVSAI_IBSCBSMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao, bool prMem) {
  return uOKA_EMP_TMOV_IBSCBS_::CriaIBSCBS<TOKA_EMP_TMOVSAI_IBSCBSMGR>(prOwner, prCad, prIntegracao, prMem,
                                                                       "OKA_EMP_TMOVSAI_IBSCBS", true);
}

void TOKA_EMP_TMOVSAI_IBSCBSMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOV_IBSCBS_PADRAOMGR::GetInconsistenciaHugeFile(prLista);
}

// ---- Writer ----------------------------------------------------------------------------------------

const std::vector<TImportacaoMovIBSCBS::TPropriedadeIBSCBS>& TImportacaoMovIBSCBS::Propriedades() {
  static const std::vector<TPropriedadeIBSCBS> c = [] {
    std::vector<TPropriedadeIBSCBS> w = {
        {"CODEMP", tvIBSCBSInteiro},         {"CHAVE", tvIBSCBSInteiro},     {"ORDEMLAN", tvIBSCBSInteiro},
        {"ORDEM", tvIBSCBSInteiro},          {"CCLASSTRIB", tvIBSCBSInteiro}, {"CST", tvIBSCBSInteiro},
        {"COD_CRED_PRES", tvIBSCBSInteiro},  {"INDOP", tvIBSCBSInteiro},     {"LOCALIDADE", tvIBSCBSInteiro},
        {"IBS_COD_CRED_PRES", tvIBSCBSTexto}, {"CBS_COD_CRED_PRES", tvIBSCBSTexto}, {"USOCONSUMO", tvIBSCBSTexto},
        {"BASECALCULO", tvIBSCBSMoeda},
    };
    static const char* const cMoedas[] = {
        "IBS_UF_ALIQ_VIGENTE", "IBS_MUN_ALIQ_VIGENTE", "CBS_ALIQ_VIGENTE", "IBS_UF_REDUCAO", "IBS_MUN_REDUCAO",
        "CBS_REDUCAO", "IBS_UF_ALIQ_APLICADA", "IBS_MUN_ALIQ_APLICADA", "CBS_ALIQ_APLICADA", "IBS_UF_ALIQ_DIF",
        "IBS_MUN_ALIQ_DIF", "CBS_ALIQ_DIF", "IBS_UF_DIFERIMENTO", "IBS_MUN_DIFERIMENTO", "CBS_DIFERIMENTO",
        "IBS_UF_DEVOLVIDO", "IBS_MUN_DEVOLVIDO", "CBS_DEVOLVIDO", "IBS_UF_VALOR", "IBS_MUN_VALOR", "CBS_VALOR",
        "IBS_CRED_PRES_ALIQ", "CBS_CRED_PRES_ALIQ", "IBS_CRED_PRES_VALOR", "CBS_CRED_PRES_VALOR",
        "IBS_CRED_PRES_SUSP", "CBS_CRED_PRES_SUSP"};
    for (const char* m : cMoedas) w.push_back({m, tvIBSCBSMoeda});
    return w;
  }();
  return c;
}

namespace uOKA_EMP_TMOV_IBSCBS_ {

const TImportacaoMovIBSCBS::TPropriedadeIBSCBS& PropriedadeIBSCBS(std::string prNome, TTipoValorIBSCBS prTipo) {
  if (prNome.size() > 3 && prNome.compare(prNome.size() - 3, 3, "Lay") == 0) prNome.resize(prNome.size() - 3);
  for (const auto& p : TImportacaoMovIBSCBS::Propriedades())
    if (SameText(p.Nome, prNome) && p.Tipo == prTipo) return p;
  throw Exception("Propriedade desconhecida do IBS/CBS: " + prNome + ".");
}

}  // namespace uOKA_EMP_TMOV_IBSCBS_

TImportacaoMovIBSCBS::TImportacaoMovIBSCBS(TComponent* prOwner) : TComponent(prOwner) { InicianizaVariaveis(); }

TImportacaoMovIBSCBS::~TImportacaoMovIBSCBS() {
  if (!FDAOEmprestado) delete FDAO;
  FDAO = nullptr;
}

void TImportacaoMovIBSCBS::SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* p) {
  if (FDAO != p && !FDAOEmprestado) delete FDAO;
  FDAO = p;
  FDAOEmprestado = false;
}

void TImportacaoMovIBSCBS::SetOKA_EMP_TMOV_IBSCBS_PADRAOMGREmprestado(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* p) {
  if (FDAO != p && !FDAOEmprestado) delete FDAO;
  FDAO = p;
  FDAOEmprestado = true;
}

void TImportacaoMovIBSCBS::InicianizaVariaveis() {
  // Every property has its entry from the first call (the constructor's), and only properties do:
  // a line's reset sets the entries in place instead of looking each name up again.
  if (!FInteiros.empty() || !FMoedas.empty() || !FTextos.empty()) {
    for (auto& e : FInteiros) e.second = 0;
    for (auto& e : FMoedas) e.second = Currency(0);
    for (auto& e : FTextos) e.second.clear();
    return;
  }
  for (const auto& p : Propriedades()) switch (p.Tipo) {
      case tvIBSCBSInteiro: FInteiros[p.Nome] = 0; break;
      case tvIBSCBSMoeda: FMoedas[p.Nome] = Currency(0); break;
      case tvIBSCBSTexto: FTextos[p.Nome].clear(); break;
    }
}

void TImportacaoMovIBSCBS::SetInteiroLay(const std::string& prNome, int prValor) {
  FInteiros[uOKA_EMP_TMOV_IBSCBS_::PropriedadeIBSCBS(prNome, tvIBSCBSInteiro).Nome] = prValor;
}

void TImportacaoMovIBSCBS::SetMoedaLay(const std::string& prNome, Currency prValor) {
  FMoedas[uOKA_EMP_TMOV_IBSCBS_::PropriedadeIBSCBS(prNome, tvIBSCBSMoeda).Nome] = prValor;
}

void TImportacaoMovIBSCBS::SetTextoLay(const std::string& prNome, const std::string& prValor) {
  FTextos[uOKA_EMP_TMOV_IBSCBS_::PropriedadeIBSCBS(prNome, tvIBSCBSTexto).Nome] = prValor;
}

void TImportacaoMovIBSCBS::SetRegistro() {
  if (!FDAO)
    throw EInformativo("Programador: o DAO da classe " + std::string(ClassName()) + " não foi atribuido.");
  TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* d = FDAO;
  if (d->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMLAN",
                   {Variant(FInteiros["CODEMP"]), Variant(FInteiros["CHAVE"]), Variant(FInteiros["ORDEM"]),
                    Variant(FInteiros["ORDEMLAN"])}))
    d->Edit();
  else
    d->Append();
  if (FIsSaida) d->SetSESSAO(d->GetSessaoImp());
  for (const auto& p : Propriedades()) {
    TField* f = d->FindField(std::string("BD") + p.Nome);
    if (!f) continue;
    switch (p.Tipo) {
      case tvIBSCBSInteiro:
        if (FInteiros[p.Nome] >= 1) f->SetAsInteger(FInteiros[p.Nome]);
        break;
      case tvIBSCBSMoeda:
        if (FMoedas[p.Nome] > Currency(-1)) f->SetAsCurrency(FMoedas[p.Nome]);
        break;
      case tvIBSCBSTexto:
        if (!FTextos[p.Nome].empty()) f->SetAsString(FTextos[p.Nome]);
        break;
    }
  }
  d->Post();
}

TImportacaoMovIBSCBSEnt::TImportacaoMovIBSCBSEnt(TComponent* prOwner) : TImportacaoMovIBSCBS(prOwner) {
  SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(TOKA_EMP_TMOVENT_IBSCBSMGR::CreateMgr(nullptr, false, true, false));
  FIsSaida = false;
}

TImportacaoMovIBSCBSSai::TImportacaoMovIBSCBSSai(TComponent* prOwner) : TImportacaoMovIBSCBS(prOwner) {
  SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(TOKA_EMP_TMOVSAI_IBSCBSMGR::CreateMgr(nullptr, false, true, false));
  FIsSaida = true;
}

TImportacaoMovIBSCBSSer::TImportacaoMovIBSCBSSer(TComponent* prOwner) : TImportacaoMovIBSCBS(prOwner) {
  SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(TOKA_EMP_TMOVSER_IBSCBSMGR::CreateMgr(nullptr, false, true, false));
  FIsSaida = false;
}

}  // namespace escrita
