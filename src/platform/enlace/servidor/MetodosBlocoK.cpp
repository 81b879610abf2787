// Methods of the application server for the block K rows an import stages: the next order of a
// child row within its parent, the links of the session's products and participants and the
// checks of a session (PSQL routines of schema/rotinas/99_bloco_k.sql, one per operation).

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosBlocoK_ {

// A whole number given as text by the callers (company, parent key); anything else raises.
int Numero(const std::string& prTexto, const char* prOQue) {
  const std::string w = Trim(prTexto);
  int wValor = 0;
  if (!TryStrToInt(w, wValor) || wValor < 0)
    throw EDatabaseError(std::string(prOQue) + " inválido para a ordem do bloco K: \"" + prTexto + "\".");
  return wValor;
}

// One above the highest order stored under the parent (company, key) in a child table.
int ProximaOrdem(TConexaoBanco& prCon, const char* prTabela, const std::string& prCodEmp, const std::string& prChave) {
  TTextoSQL w("SELECT COALESCE(MAX(BDORDEM), 0) + 1 FROM ");
  w.Identificador(prTabela) << " WHERE BDCODEMP = " << Numero(prCodEmp, "Código da empresa")
                            << " AND BDCHAVE = " << Numero(prChave, "Chave do lançamento");
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

void Executa(TConexaoBanco& prCon, const char* prRotina, int prSessao) {
  TTextoSQL w("EXECUTE PROCEDURE ");
  w.Identificador(prRotina) << "(" << prSessao << ")";
  prCon.ExecSQL(w.Texto());
}

void Executa(TConexaoBanco& prCon, const char* prRotina, int prSessao, int prSegunda) {
  TTextoSQL w("EXECUTE PROCEDURE ");
  w.Identificador(prRotina) << "(" << prSessao << ", " << prSegunda << ")";
  prCon.ExecSQL(w.Texto());
}

}  // namespace MetodosBlocoK_

using namespace MetodosBlocoK_;

int TYKMetodosClient::GetOrdemLancamentoK235_K255(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVOSINSUMOSK235_K255", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK215(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK215", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK265(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK265", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK275(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK275", prCodEmp, prChave);
}

void TYKMetodosClient::VincularProdutosBlocoK(int prSessao, int prSessaoProdutos) {
  Executa(Conexao(), "SP_BLOCOK_VINCULA_PRODUTOS", prSessao, prSessaoProdutos);
}
void TYKMetodosClient::VincularProdutoDestinoK220(int prSessao) {
  Executa(Conexao(), "SP_BLOCOK_VINCULA_DESTINO_K220", prSessao);
}
void TYKMetodosClient::VincularProdutoSubstitutoK235K255(int prSessao) {
  Executa(Conexao(), "SP_BLOCOK_VINCULA_SUBST_K235K255", prSessao);
}
void TYKMetodosClient::VincularProdutoSubstitutoK275(int prSessao) {
  Executa(Conexao(), "SP_BLOCOK_VINCULA_SUBST_K275", prSessao);
}

void TYKMetodosClient::SetInconsistenciasBlocoK200(int prSessao) { Executa(Conexao(), "SP_INCON_BLOCOK_K200", prSessao); }
void TYKMetodosClient::SetInconsistenciasBlocoK210(int prSessao, int prSessaoProdutos) {
  Executa(Conexao(), "SP_INCON_BLOCOK_K210", prSessao, prSessaoProdutos);
}
void TYKMetodosClient::SetInconsistenciasBlocoK220(int prSessao) { Executa(Conexao(), "SP_INCON_BLOCOK_K220", prSessao); }
void TYKMetodosClient::SetInconsistenciasBlocoK230K250(int prSessao) {
  Executa(Conexao(), "SP_INCON_BLOCOK_K230K250", prSessao);
}
void TYKMetodosClient::SetInconsistenciasBlocoK260(int prSessao) { Executa(Conexao(), "SP_INCON_BLOCOK_K260", prSessao); }
void TYKMetodosClient::SetInconsistenciasBlocoK270(int prSessao) { Executa(Conexao(), "SP_INCON_BLOCOK_K270", prSessao); }
void TYKMetodosClient::SetInconsistenciasBlocoK280(int prSessao) { Executa(Conexao(), "SP_INCON_BLOCOK_K280", prSessao); }


int TYKMetodosClient::GetOrdemK291(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK291", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK292(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK292", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK301(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK301", prCodEmp, prChave);
}
int TYKMetodosClient::GetOrdemK302(const std::string& prCodEmp, const std::string& prChave, int) {
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVK302", prCodEmp, prChave);
}
void TYKMetodosClient::SetInconsistenciasBlocoK290(int prSessao, int prSessaoProdutos) {
  Executa(Conexao(), "SP_INCON_BLOCOK_K290", prSessao, prSessaoProdutos);
}
void TYKMetodosClient::SetInconsistenciasBlocoK300(int prSessao, int prSessaoProdutos) {
  Executa(Conexao(), "SP_INCON_BLOCOK_K300", prSessao, prSessaoProdutos);
}
int TYKMetodosClient::GetChaveMovExpNFSAI_Integracao(int prEmpresa, int prChave, int prTotalRegistro) {
  if (prTotalRegistro < 1)
    throw EDatabaseError("Quantidade de ordens inválida (" + std::to_string(prTotalRegistro) +
                         ") em GetChaveMovExpNFSAI_Integracao.");
  return ProximaOrdem(Conexao(), "OKA_EMP_TMOVEXPNFSAI", std::to_string(prEmpresa), std::to_string(prChave)) +
         prTotalRegistro - 1;
}
void TYKMetodosClient::SetInconsistenciasBloco1100(int prSessao, int prSessaoProdutos) {
  Executa(Conexao(), "SP_INCON_BLOCO1100", prSessao, prSessaoProdutos);
}

}  // namespace escrita
