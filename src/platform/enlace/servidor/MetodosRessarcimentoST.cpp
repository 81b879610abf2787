// Methods of the application server for the ICMS-ST reimbursement records: the linking of the
// participants of staged C176 rows.

#include <string>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"

namespace escrita {

namespace MetodosRessarcimentoST_ {

// The digits of a CNPJ/CPF column as SQL (masks of dots, slashes, dashes and blanks removed).
std::string DigitosSQL(const std::string& prColuna) {
  return "REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(" + prColuna + ", ''), '.', ''), '/', ''), '-', ''), ' ', '')";
}

std::string NomeSQL(const std::string& prColuna) { return "UPPER(TRIM(COALESCE(" + prColuna + ", '')))"; }

std::string IESQL(const std::string& prColuna) {
  return "UPPER(COALESCE(NULLIF(TRIM(" + prColuna + "), ''), 'ISENTO'))";
}

}  // namespace MetodosRessarcimentoST_

using namespace MetodosRessarcimentoST_;

void TYKMetodosClient::VinculaParticipanteRetC176(int prSessao) {
  TConexaoBanco& C = Conexao();
  if (!C.ExisteTabela(NomeFisico("TMP_TTERCEIRO_TEMP"))) return;
  const std::string S = std::to_string(prSessao);
  const std::string wC176 = NomeFisico("TMP_OKA_EMP_TMOVSTC176_TEMP");
  const std::string wTer = NomeFisico("TMP_TTERCEIRO_TEMP");
  auto wVincula = [&](const std::string& prCodigo, const std::string& prMarca, const std::string& prCNPJ,
                      const std::string& prNome, const std::string& prIE) {
    std::string wCasa = "T.BDSESSAO = C.BDSESSAO AND " + DigitosSQL("T.BDCGCTER") + " = " + DigitosSQL("C." + prCNPJ) +
                        " AND " + DigitosSQL("C." + prCNPJ) + " <> '' AND " + NomeSQL("T.BDNOMETER") + " = " +
                        NomeSQL("C." + prNome);
    if (!prIE.empty()) wCasa += " AND " + IESQL("T.BDIETER") + " = " + IESQL("C." + prIE);
    C.ExecSQL("UPDATE " + wC176 + " C SET C." + prCodigo + " = (SELECT MIN(T.BDCODTER) FROM " + wTer + " T WHERE " +
              wCasa + ") WHERE C.BDSESSAO = " + S + " AND C." + prMarca + " = 1 AND EXISTS (SELECT 1 FROM " + wTer +
              " T WHERE " + wCasa + ")");
  };
  wVincula("BDCODTER", "BDALTCODTER", "BDCNPJ", "BDNOMETER", "BDIETER");
  wVincula("BDCODTER_NFE", "BDALTCODTER_NFE", "BDCNPJ_NFE", "BDNOMETER_NFE", "");
}

}  // namespace escrita
