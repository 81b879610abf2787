#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"

#include "core/uTCADPRO_VINCDBMGR.h"

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

std::string DeleteSessaoFilhosRedZ(const std::string& prTabela, int prSessao) {
  return " DELETE FROM " + prTabela + " R  WHERE BDSESSAO = " + std::to_string(prSessao) +
         " AND NOT EXISTS (SELECT BDCODINCONSISTENCIA FROM OKA_INCON_TREDZ I WHERE I.BDSESSAO = R.BDSESSAO "
         "AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE ) ";
}

Currency SomaColunaRedZ(TDAOFactory& prDAO, const std::string& prCampo) {
  TField& wCampo = prDAO.FieldByName(prCampo);
  Currency wTotal;
  prDAO.First();
  while (!prDAO.Eof()) {
    wTotal += wCampo.AsCurrency();
    prDAO.Next();
  }
  prDAO.First();
  return wTotal;
}

std::string NumeroMensagemRedZ(int prNumero) { return "'" + std::to_string(prNumero) + "'"; }

TOKA_EMP_TREDZC425PADRAOMGR::~TOKA_EMP_TREDZC425PADRAOMGR() {
  // Shared lookups of the consultation list: dropped, never freed.
  FDAOCadProdutos = nullptr;
  FDAOTTABCSTPISExistentes = nullptr;
  FDAOTTABCSTCOFExistentes = nullptr;
  FDAONatRecExistentes = nullptr;
  FDAOCFOPExistentes = nullptr;
}

bool TOKA_EMP_TREDZC425PADRAOMGR::Inicializa() {
  TOKA_EMP_TREDZC425::Inicializa();
  FEditORDEMTOT = nullptr;
  FEditValor = nullptr;
  FDAOCadProdutos = nullptr;
  FDAOTTABCSTPISExistentes = nullptr;
  FDAOTTABCSTCOFExistentes = nullptr;
  FDAONatRecExistentes = nullptr;
  FDAOCFOPExistentes = nullptr;
  FGeraC490 = false;
  return true;
}

void TOKA_EMP_TREDZC425PADRAOMGR::Show(TComponent* /*prSender*/) {}

void TOKA_EMP_TREDZC425PADRAOMGR::SetDAOExistentes(const Variant& prCODEMP, const std::string& /*prWhere*/) {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  // The company's products, then the PIS and COFINS CST registries the items' situations are
  // looked up in (without them the situations of the PIS/COFINS lines of an imported reading were
  // dropped).
  if (wLista != nullptr) FDAOCadProdutos = TCADPRO_VINCMGR::GetDAOProduto(Owner(), prCODEMP, wLista);
  FDAOTTABCSTPISExistentes = TOKA_BASE_TTABCSTPISMGR::GetDAO(Owner(), wLista, 0);
  FDAOTTABCSTCOFExistentes = TOKA_BASE_TTABCSTCOFMGR::GetDAO(Owner(), wLista, 0);
  FDAONatRecExistentes = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(Owner(), wLista, "");
  FDAOCFOPExistentes = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(Owner(), wLista, TTextoSQL());
}

bool TOKA_EMP_TREDZC425PADRAOMGR::AjustaDiferencaValores() {
  if (FGeraC490) return false;
  TField* wCid = FindField("BDCODCID");
  if (wCid != nullptr && wCid->AsInteger() > 0) return false;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(&Conexao());
  wCliente->AtualizaVlrICMSC425Aliq(FSessao);
  return true;
}

std::string TOKA_EMP_TREDZC425PADRAOMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

bool TOKA_EMP_TREDZC425PADRAOMGR::ProdutoMarcadoInconsistente() {
  TField* w = FindField("BDINCONSISTENTE");
  return w != nullptr && w->AsString() == "6";
}

std::string TOKA_EMP_TREDZC425PADRAOMGR::SQLInconsistenciasFamilia(const std::string& prColunas,
                                                                   const std::string& prDescricao,
                                                                   const std::string& prJuncao,
                                                                   const std::vector<std::string>& prPreenchidas,
                                                                   const std::vector<std::string>& prNulas) {
  std::string w = "SELECT " + prColunas + ", (" + prDescricao + ") BDDESCRICAO FROM OKA_INCON_TREDZ Z " + prJuncao +
                   "LEFT OUTER JOIN TINCONSISTENCIAS I ON (I.BDCODINCONSISTENCIA = Z.BDCODINCONSISTENCIA) "
                   "WHERE Z.BDSESSAO = " +
                   std::to_string(FSessao);
  for (const auto& c : prPreenchidas) w += " AND Z." + c + " IS NOT NULL";
  for (const auto& c : prNulas) w += " AND Z." + c + " IS NULL";
  return w;
}

}  // namespace escrita
