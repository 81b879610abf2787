#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"

#include <algorithm>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- value control --------------------------------------------------------------------------

void TControlaValores::SetListaValores(int prCodigo, int prTipoIndice, Currency prValor, int prChave, int prOrdem) {
  for (auto& i : FItens)
    if (i.Codigo == prCodigo && i.TipoIndice == prTipoIndice && i.Chave == prChave && i.Ordem == prOrdem) {
      i.Valor = prValor;
      return;
    }
  FItens.push_back({prCodigo, prTipoIndice, prValor, prChave, prOrdem});
}

void TControlaValores::ExcluiListaValores(int prCodigo, int prTipoIndice, int prChave, int prOrdem) {
  std::erase_if(FItens, [&](const TListaValores& i) {
    return i.Codigo == prCodigo && i.TipoIndice == prTipoIndice && i.Chave == prChave && i.Ordem == prOrdem;
  });
}

Currency TControlaValores::GetTotal(int prTipoIndice, int prCodigoEditado, int prChave, int prOrdem) const {
  Currency w;
  for (const auto& i : FItens)
    if (i.TipoIndice == prTipoIndice && i.Chave == prChave && i.Ordem == prOrdem && i.Codigo != prCodigoEditado)
      w += i.Valor;
  return w;
}

// ---- manager ----------------------------------------------------------------------------------

TOKA_EMP_TSTDAPIPADRAOMGR::~TOKA_EMP_TSTDAPIPADRAOMGR() {
  FComboTIPOISEOUT = FComboCODTIPODAPI = nullptr;
  FEditORDEMST = FEditValor = nullptr;
}

bool TOKA_EMP_TSTDAPIPADRAOMGR::Inicializa() {
  TOKA_EMP_TSTDAPIPADRAO::Inicializa();
  FComboTIPOISEOUT = FComboCODTIPODAPI = nullptr;
  FEditORDEMST = FEditValor = nullptr;
  FIsentasOutras = 0;
  FValIsentasOutras = Currency();
  FControlaValores.reset();
  return true;
}

void TOKA_EMP_TSTDAPIPADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TSTDAPIPADRAO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wChave = GetObjListaPK();
  const std::string wDescricao = GetDescricaoTreeViewImportacao();
  const std::string wPrefixo = wDescricao.empty() ? std::string() : wDescricao + " - ";
  if (GetTIPOISEOUT() == 0)
    prLista->Add_Atencao(wPrefixo + "Tipo isentas/outras: " + IntToStr(GetTIPOISEOUT()) + " com código inválido!",
                         false, &wChave);
  else if (GetCODTIPODAPI() == 0)
    prLista->Add_Atencao(wPrefixo + "Tipo Dapi: " + IntToStr(GetCODTIPODAPI()) + " com código inválido!", false,
                         &wChave);
}

Currency TOKA_EMP_TSTDAPIPADRAOMGR::GetValorTotal() {
  Currency w;
  const int wRecNo = GetRecNo();
  for (First(); !Eof(); Next())
    if (GetTIPOISEOUT() == FIsentasOutras) w += GetVALOR();
  if (wRecNo > 0) SetRecNo(wRecNo);
  return w;
}

void TOKA_EMP_TSTDAPIPADRAOMGR::CriaControleValores(int, int, int, bool) {
  FControlaValores = std::make_unique<TControlaValores>();
}

void TOKA_EMP_TSTDAPIPADRAOMGR::LoadControleValores() {
  if (!FControlaValores) FControlaValores = std::make_unique<TControlaValores>();
  FControlaValores->Clear();
  const int wRecNo = GetRecNo();
  for (First(); !Eof(); Next())
    FControlaValores->SetListaValores(GetORDEMST(), GetTIPOISEOUT() - 1, GetVALOR(), GetCHAVE(), GetORDEM());
  if (wRecNo > 0) SetRecNo(wRecNo);
}

void TOKA_EMP_TSTDAPIPADRAOMGR::Show(TComponent* prSender) {
  if (GetParent() && GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMOVSTDAPI", prSender ? prSender : Owner(), {TObjetoTela(this)});
}

void TOKA_EMP_TSTDAPIPADRAOMGR::ClickIsentasOutras(TComponent* prSender, TDAOFactory* prItem) {
  auto* wDao =
      prItem ? dynamic_cast<TOKA_EMP_TSTDAPIPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TSTDAPIPADRAOMGR")) : nullptr;
  if (!wDao || prItem->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prItem->FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = prItem->FieldByName("BDORDEM").AsInteger();
  if (wDao->GetHugeFileForTpIntegracao()) {
    const int wSessao = prItem->GetSessaoImp() > 0 ? prItem->GetSessaoImp() : wDao->GetSessaoImp();
    wDao->CommandText("SELECT * FROM " + wDao->GetTableName() + " WHERE BDSESSAO = " + IntToStr(wSessao) +
                      " AND BDCODEMP = " + IntToStr(wEmp) + " AND BDCHAVE = " + IntToStr(wChave) +
                      " AND BDORDEM = " + IntToStr(wOrdem));
  } else {
    wDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)});
  }
  wDao->ShowGridImportacao(prSender);
}

void TOKA_EMP_TSTDAPIPADRAOMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacao_Itens_Grid_LancamentoMOVSTDAPI", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

namespace dapi_padrao {
TLigacaoTabela Ligacao(const std::string& prTabela, bool prCad, bool prMemory, bool prIntegracao, bool prHuge) {
  if (prMemory) return LigacaoTabela(prTabela, prCad, false, false, "BDORDEMST", "tb" + prTabela);
  return LigacaoTabela(prTabela, prCad, prIntegracao, prIntegracao && prHuge, "", "tb" + prTabela);
}
}  // namespace dapi_padrao

TOKA_EMP_TMOVENTSTDAPIMGR* TOKA_EMP_TMOVENTSTDAPIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTSTDAPIMGR>(
      prOwner, dapi_padrao::Ligacao("OKA_EMP_TMOVENTSTDAPI", prCad, prMemory, prIntegracao, false));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

TOKA_EMP_TMOVSAISTDAPIMGR* TOKA_EMP_TMOVSAISTDAPIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAISTDAPIMGR>(
      prOwner, dapi_padrao::Ligacao("OKA_EMP_TMOVSAISTDAPI", prCad, prMemory, prIntegracao, prHugeFileForTpIntegracao));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAISTDAPIMGR::GravaTemporarioNaBase() {
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  return true;
}

std::string TOKA_EMP_TMOVSAISTDAPIMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, S.BDORDEMST, S.BDTIPOISEOUT, "
         "('DAPI - Chave '||I.BDCHAVE||', ordem '||I.BDORDEM||', ordem DAPI '||COALESCE(S.BDORDEMST, '')||': '||"
         "INCO.BDDESCRICAO) AS BDDESCRICAO, "
         "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' AS PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
         "FROM OKA_INCON_TMOVSAI I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "JOIN TMP_OKA_EMP_TMOVSAI_TEMP mov ON (mov.BDCODEMP = I.BDCODEMP AND mov.BDCHAVE = I.BDCHAVE AND "
         "mov.BDSESSAO = I.BDSESSAO) "
         "LEFT JOIN " + GetTableName() + " S ON (S.BDSESSAO = I.BDSESSAO AND S.BDCODEMP = I.BDCODEMP AND "
         "S.BDCHAVE = I.BDCHAVE AND S.BDORDEM = I.BDORDEM) "
         "WHERE I.BDSESSAO = " + IntToStr(GetSessaoImp()) + " AND I.BDTIPOINCON = 19";
}

// ---- writers ------------------------------------------------------------------------------------

void TImportacaoIsentasOutrasDapiPadrao::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FOrdemST = FTipoIseOut = FCodTipoDapi = FIseOut = -1;
  FValor = Currency(-1);
  FCST.clear();
}

void TImportacaoIsentasOutrasDapiPadrao::AjustaTIPOISEOUTLay() {
  if (FIseOut >= 0) FTipoIseOut = FIseOut + 1;
}

void TImportacaoIsentasOutrasDapiPadrao::SetDadosIseOut(int prCST) {
  switch (prCST) {
    case 20:
      TipoSeVazio(tiIsentas);
      if (FCodTipoDapi < 1) FCodTipoDapi = 3;
      break;
    case 40: TipoSeVazio(tiIsentas); FCodTipoDapi = 1; break;
    case 41: TipoSeVazio(tiIsentas); FCodTipoDapi = 2; break;
    case 50: TipoSeVazio(tiOutras); FCodTipoDapi = 5; break;
    case 51: TipoSeVazio(tiOutras); FCodTipoDapi = 4; break;
    default: break;
  }
}

void TImportacaoIsentasOutrasDapiSai::SetDadosIseOut(int prCST) {
  TImportacaoIsentasOutrasDapiPadrao::SetDadosIseOut(prCST);
  switch (prCST) {
    case 10:
    case 90: TipoSeVazio(tiOutras); FCodTipoDapi = 8; break;
    case 30: TipoSeVazio(tiIsentas); FCodTipoDapi = 1; break;
    case 60:
    case 61: TipoSeVazio(tiOutras); FCodTipoDapi = 6; break;
    case 70: TipoSeVazio(tiIsentas); FCodTipoDapi = 3; break;
    default: break;
  }
}

void TImportacaoIsentasOutrasDapiEnt::SetDadosIseOut(int prCST) {
  TImportacaoIsentasOutrasDapiPadrao::SetDadosIseOut(prCST);
  switch (prCST) {
    case 10:
    case 30:
    case 60:
    case 61:
    case 70: TipoSeVazio(tiOutras); FCodTipoDapi = 6; break;
    case 90: TipoSeVazio(tiOutras); FCodTipoDapi = 8; break;
    default: break;
  }
}

namespace dapi_padrao {
bool DaLinha(TOKA_EMP_TSTDAPIPADRAOMGR& d, int prEmp, int prChave, int prOrdem) {
  return d.GetCODEMP() == prEmp && d.GetCHAVE() == prChave && d.GetORDEM() == prOrdem;
}
}  // namespace dapi_padrao

bool TImportacaoIsentasOutrasDapiPadrao::ExisteRegistro() {
  if (!FDao) return false;
  for (FDao->First(); !FDao->Eof(); FDao->Next())
    if (dapi_padrao::DaLinha(*FDao, FCodEmp, FChave, FOrdem) && FDao->GetTIPOISEOUT() == FTipoIseOut) return true;
  return false;
}

void TImportacaoIsentasOutrasDapiPadrao::SetRegistro() {
  if (!FDao) throw Exception("Importação da DAPI sem a tabela de destino.");
  if (FValor.IsZero()) return;
  std::string wDigitos;
  for (char c : FCST)
    if (c >= '0' && c <= '9') wDigitos += c;
  if (wDigitos.empty()) return;
  if (wDigitos.size() > 2) wDigitos = wDigitos.substr(wDigitos.size() - 2);
  const int wCST = std::stoi(wDigitos);
  static constexpr int cCSTs[] = {10, 20, 30, 40, 41, 50, 51, 60, 61, 70, 90};
  if (std::find(std::begin(cCSTs), std::end(cCSTs), wCST) == std::end(cCSTs)) return;
  AjustaTIPOISEOUTLay();
  SetDadosIseOut(wCST);

  // A row of the item, kind and DAPI type is added to; otherwise a new row takes the number after
  // the highest of the item and kind, so that a number is never given twice.
  int wMaior = 0, wAchada = 0;
  for (FDao->First(); !FDao->Eof(); FDao->Next()) {
    if (!dapi_padrao::DaLinha(*FDao, FCodEmp, FChave, FOrdem) || FDao->GetTIPOISEOUT() != FTipoIseOut) continue;
    wMaior = std::max(wMaior, FDao->GetORDEMST());
    if (!wAchada && FDao->GetCODTIPODAPI() == FCodTipoDapi) wAchada = FDao->GetRecNo();
  }
  if (wAchada) {
    FDao->SetRecNo(wAchada);
    FDao->Edit();
  } else {
    FDao->Append();
    FDao->SetORDEMST(wMaior + 1);
    FOrdemST = wMaior + 1;
  }
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  FDao->SetORDEM(FOrdem);
  if (FValor > Currency()) FDao->SetVALOR(FDao->GetVALOR() + FValor);
  FDao->SetTIPOISEOUT(FTipoIseOut);
  FDao->SetCODTIPODAPI(FCodTipoDapi);
  FDao->Post();
  FTipoIseOut = -1;
  FCodTipoDapi = -1;
}

Currency TImportacaoIsentasOutrasDapiPadrao::GetSomaDapi() {
  Currency w;
  if (!FDao) return w;
  for (FDao->First(); !FDao->Eof(); FDao->Next())
    if (dapi_padrao::DaLinha(*FDao, FCodEmp, FChave, FOrdem)) w += FDao->GetVALOR();
  return w;
}

void TImportacaoIsentasOutrasDapiPadrao::SetLimpaDadosDapiChaveAtual() {
  if (!FDao) return;
  FDao->First();
  while (!FDao->Eof()) {
    if (dapi_padrao::DaLinha(*FDao, FCodEmp, FChave, FOrdem))
      FDao->Delete();
    else
      FDao->Next();
  }
}

}  // namespace escrita
