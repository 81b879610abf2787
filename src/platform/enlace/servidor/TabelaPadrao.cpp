/*
 * Derives a table's binding from its name and the caller's mode flags, and reserves keys for it on
 * the server. LigacaoTabela only fills the structure, touching no database; CriaMgrTabela later
 * builds the object from it.
 */
#include "platform/enlace/servidor/TabelaPadrao.h"

#include "platform/enlace/servidor/MetodosClient.h"

namespace escrita {

namespace {
bool ComecaCom(const std::string& prTexto, const char* prPrefixo) {
  std::string_view p(prPrefixo);
  return prTexto.size() >= p.size() && SameText(std::string_view(prTexto).substr(0, p.size()), p);
}
}  // namespace

std::string DataModuleDaTabela(const std::string& prTabela, bool prCad) {
  std::string w = prTabela;
  // Dropping the session prefix sends a staged table to the module of its physical one:
  // TMP_OKA_EMP_X_TEMP with prCad gives dmYKEmpresaCadastro. The suffix may stay, since only
  // prefixes are tested.
  if (ComecaCom(w, "TMP_")) w = w.substr(4);
  bool wEmpresa = ComecaCom(w, "OKA_EMP_") || ComecaCom(w, "OKA_INT_") || ComecaCom(w, "TOL_OKA_");
  if (wEmpresa) return prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta";
  return prCad ? "dmYKCadastro" : "dmYKConsulta";
}

TLigacaoTabela LigacaoTabela(const std::string& prTabela, bool prCad, bool prIntegracao, bool prHugeFile,
                             const std::string& prOrderField, const std::string& prDataSet, int prPacote) {
  TLigacaoTabela w;
  w.DataModule = DataModuleDaTabela(prTabela, prCad);
  // Built from the name as given, so the default dataset name is the same with or without
  // huge-file mode.
  w.DataSet = prDataSet.empty() ? "tb" + prTabela : prDataSet;
  // Huge-file mode is an import mode: without prIntegracao the object keeps its physical table
  // (a session table needs the session number that only import staging writes).
  const bool wHugeFile = prIntegracao && prHugeFile;
  w.Tabela = wHugeFile ? TDAOFactory::NomeTabelaSessao(prTabela) : prTabela;
  // Integration is tested first: an order field given along with it is dropped and OrderField
  // stays empty.
  if (prIntegracao) {
    w.TypePost = tpIntegracao;
  } else if (!prOrderField.empty()) {
    w.TypePost = tpMemory;
    w.OrderField = prOrderField;
  }
  w.HugeFile = wHugeFile;
  w.Pacote = prPacote;
  return w;
}

int GetChaveServidorTabela(TDAOFactory& prDAO, int prEmpresa, int prChave, int prQtd) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prDAO.Conexao());
  return wCliente->GetChave(prDAO.GetTableNamePhysicist(), prEmpresa, prChave, prQtd);
}

}  // namespace escrita
