#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"

#include "core/uTCADPRO_VINCDBMGR.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"

namespace escrita {

void TOKA_EMP_TREDZ60IMGR::SetDaoProdutosExistentes() {
  FDAOCadProdutos = TCADPRO_VINCMGR::GetDAOProduto(Owner(), Variant(FCodEmpLay), GetObjListaDaoConsulta());
}

TOKA_EMP_TREDZDADOSSPEDMGR* TOKA_EMP_TREDZDADOSSPEDMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TREDZDADOSSPEDMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZDADOSSPED", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEMDSPED",
                             "TBOKA_EMP_TREDZDADOSSPED"));
}

void TOKA_EMP_TREDZDADOSSPEDMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoREDZDadosSped", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

// ---- 60I ----------------------------------------------------------------------------------------

TOKA_EMP_TREDZ60IMGR* TOKA_EMP_TREDZ60IMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZ60IMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZ60I", prCad, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEM60I",
                             "TBOKA_EMP_TREDZ60I"));
  if (prIntegracao && !wHuge)
    w->CommandText(
        "select OKA_EMP_TREDZ60I.*, null as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, cast(null as "
        "varchar(3)) as bdCSTICMS, cast(null as varchar(255)) as bdDESCSTICMS, Cast(null as Integer) as "
        "bdCODPRODVINC, cast(null as varchar(60)) as bdCODPRODARQ, CAST(NULL AS INTEGER) BDORDVINCPRO, CAST(NULL AS "
        "INTEGER) BDORIGEMPROD from OKA_EMP_TREDZ60I where bdCODEMP is null");
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FC60I");
  return w;
}

TOKA_EMP_TREDZ60IMGR::~TOKA_EMP_TREDZ60IMGR() {
  FDAOCadProdutos = nullptr;
  FCodEmpLay = -1;
}

bool TOKA_EMP_TREDZ60IMGR::Inicializa() {
  TOKA_EMP_TREDZ60I::Inicializa();
  FDAOCadProdutos = nullptr;
  return true;
}

void TOKA_EMP_TREDZ60IMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZ60I::GetInconsistenciaRegistroDAO(prLista);
  const std::string wPrefixo = "Lançamento registro 60I: chave " + NumeroMensagemRedZ(GetCHAVE()) + ", número COO " +
                               NumeroMensagemRedZ(GetNUMCOO()) + ", ordem " + NumeroMensagemRedZ(GetORDEM60I());
  TListaPK wPK = GetObjListaPK();
  TField* wMarca = FindField("BDINCONSISTENTE");
  if (GetCODPROD() == 0)
    prLista->Add_Atencao(wPrefixo + ": código do produto não informado!", false, &wPK);
  else if (wMarca != nullptr && wMarca->AsString() == "6")
    prLista->Add_Atencao(wPrefixo + ": produto não existente na base ou inconsistente!", false, &wPK);
}

std::string TOKA_EMP_TREDZ60IMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

std::string TOKA_EMP_TREDZ60IMGR::GetSQLInconsistencias() {
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM60I, I.BDNUMCOO, "
         "       ('Lançamento registro 60I: chave '||''||I.BDCHAVE||''||', número COO '||''||I.BDNUMCOO||''||', ordem "
         "'||''||I.BDORDEM60I||''||': '||INCO.BDDESCRICAO) BDDESCRICAO "
         "FROM OKA_INCON_TREDZ I "
         "LEFT OUTER JOIN TINCONSISTENCIAS INCO ON(INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "WHERE I.BDSESSAO = " +
         std::to_string(FSessao) +
         " AND I.BDORDEM60I IS NOT NULL AND I.BDNUMCOO IS NOT NULL AND I.BDORDEMTOT IS NULL AND I.BDORDEMC425 IS NULL "
         "AND I.BDORDEMVARCFOP IS NULL AND I.BDORDEMICMS IS NULL AND I.BDORDEMDOCECF IS NULL AND I.BDORDEMITEM IS "
         "NULL AND I.BDORDEMISS IS NULL ";
}

void TOKA_EMP_TREDZ60IMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoRedZ60I", prSender, {TObjetoTela(static_cast<TComponent*>(this))});
}

// ---- F500 ---------------------------------------------------------------------------------------

TOKA_EMP_TF500REDZMGR* TOKA_EMP_TF500REDZMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                        bool prIntegracao) {
  // Memory wins over integration.
  return CriaMgrTabela<TOKA_EMP_TF500REDZMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TF500REDZ", prCad, !prMemory && prIntegracao, false,
                             prMemory ? "bdORDEMF500" : "", "tbOKA_EMP_TF500REDZ"));
}

void TOKA_EMP_TF500REDZMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoF500REDZ", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

// ---- status -------------------------------------------------------------------------------------

TOKA_EMP_TREDZSTATUSMGR* TOKA_EMP_TREDZSTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory) {
  return CriaMgrTabela<TOKA_EMP_TREDZSTATUSMGR>(
      prOwner, LigacaoStatus("OKA_EMP_TREDZSTATUS", prCad, prMemory ? tpMemory : tpTable));
}

}  // namespace escrita
