#include "redz/uOKA_EMP_TREDZC425DBMGR.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TREDZC425MGR* TOKA_EMP_TREDZC425MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                        bool prMemory, bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  const std::string wOrdem = !prIntegracao && prMemory ? "BDORDEMC425" : "";
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZC425MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZC425", prCad, prIntegracao, wHuge, wOrdem, "TBOKA_EMP_TREDZC425"));
  if (!prIntegracao && prMemory && prCad) {
    w->SetCarregaTodosRegistrosCadastro(true);
    w->SetIgnoraPKMemoryForDataBase(true);
  }
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC425");
  return w;
}

void TOKA_EMP_TREDZC425MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZC425PADRAOMGR::GetInconsistenciaRegistroDAO(prLista);
  TField* wDescTot = FindField("BDDESCTOT");
  const std::string wPrefixo = "C425/D370 - Chave " + NumeroMensagemRedZ(GetCHAVE()) + ", totalizador " +
                               (wDescTot ? wDescTot->AsString() : std::string()) + ", ordem " +
                               NumeroMensagemRedZ(GetORDEMC425());
  TListaPK wPK = GetObjListaPK();
  if (GetCODPROD() == 0)
    prLista->Add_Atencao(wPrefixo + ": código do produto não informado!", false, &wPK);
  else if (GetCHAVE() != 0 && ProdutoMarcadoInconsistente())
    prLista->Add_Atencao(wPrefixo + ": produto não existente na base ou inconsistente!", false, &wPK);
  else if (GetCHAVE() == 0)
    prLista->Add_Atencao(wPrefixo + ": lançamento de Redução Z não existente na base!", false, &wPK);
}

std::string TOKA_EMP_TREDZC425MGR::GetSQLInconsistencias() {
  return SQLInconsistenciasFamilia(
      "Z.BDSESSAO, Z.BDCODEMP, Z.BDCHAVE, Z.BDORDEMTOT, Z.BDORDEMC425",
      "'C425/D370 - Chave '||Z.BDCHAVE||', totalizador '||COALESCE(C.BDDESCTOT, '')||', ordem '||Z.BDORDEMC425||': "
      "'||COALESCE(I.BDDESCRICAO, '')",
      "LEFT OUTER JOIN TMP_OKA_EMP_TREDZC425_TEMP C ON (C.BDSESSAO = Z.BDSESSAO AND C.BDCODEMP = Z.BDCODEMP AND "
      "C.BDCHAVE = Z.BDCHAVE AND C.BDORDEMTOT = Z.BDORDEMTOT AND C.BDORDEMC425 = Z.BDORDEMC425) ",
      {"BDORDEMTOT", "BDORDEMC425"},
      {"BDORDEMVARCFOP", "BDORDEMICMS", "BDORDEM60I", "BDNUMCOO", "BDORDEMDOCECF", "BDORDEMITEM", "BDORDEMISS"});
}

void TOKA_EMP_TREDZC425MGR::SetDAOExistentes(const Variant& prCODEMP, const std::string& prWhere) {
  TOKA_EMP_TREDZC425PADRAOMGR::SetDAOExistentes(prCODEMP, prWhere);
}

void TOKA_EMP_TREDZC425MGR::SetObjListaDaoConsulta(TObjListaDAOConsulta* prLista) {
  TOKA_EMP_TREDZC425PADRAOMGR::SetObjListaDaoConsulta(prLista);
  AdicionarListaDAOConsulta();
}

void TOKA_EMP_TREDZC425MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoRedZC425", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this)), TObjetoTela(static_cast<TComponent*>(nullptr))});
}

}  // namespace escrita
