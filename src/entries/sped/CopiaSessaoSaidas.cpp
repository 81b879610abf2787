#include "entries/sped/CopiaSessaoSaidas.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

std::string MergeSessaoSaidas(const std::string& prTabela, const std::string& prTabelaSessao, int prSessao,
                              const std::vector<std::string>& prChavesExtras, const std::vector<std::string>& prColunas,
                              const std::string& prJuncao, const std::string& prCondicao) {
  std::string wOrigem = "D.BDCODEMP, D.BDEDITCHAVE AS BDCHAVE";
  std::string wOn = "T.BDCODEMP = N.BDCODEMP AND T.BDCHAVE = N.BDCHAVE";
  std::string wColunas = "BDCODEMP, BDCHAVE", wValores = "N.BDCODEMP, N.BDCHAVE", wAtualiza;
  for (const auto& c : prChavesExtras) {
    wOrigem += ", D." + c;
    wOn += " AND T." + c + " = N." + c;
    wColunas += ", " + c;
    wValores += ", N." + c;
  }
  for (const auto& c : prColunas) {
    wOrigem += ", D." + c;
    wColunas += ", " + c;
    wValores += ", N." + c;
    wAtualiza += std::string(wAtualiza.empty() ? "" : ", ") + "T." + c + " = N." + c;
  }
  return "MERGE INTO " + prTabela + " T USING (SELECT " + wOrigem + " FROM " + prTabelaSessao + " D " + prJuncao +
         " WHERE D.BDSESSAO = " + std::to_string(prSessao) + prCondicao + ") N ON (" + wOn + ")" +
         (wAtualiza.empty() ? std::string() : " WHEN MATCHED THEN UPDATE SET " + wAtualiza) +
         " WHEN NOT MATCHED THEN INSERT (" + wColunas + ") VALUES (" + wValores + ")";
}

std::vector<std::string> ExcluiArvoreDocumentos(const std::string& prTabela, const std::string& prDocumentos) {
  TTextoSQL wExclui("EXECUTE PROCEDURE SP_EXCLUI_ARVORE(");
  wExclui.Literal(prTabela) << ", 1)";
  return {"DELETE FROM TMP_ARVORE_EXCLUSAO", "INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) " + prDocumentos,
          wExclui.Texto(), "DELETE FROM TMP_ARVORE_EXCLUSAO"};
}

}  // namespace escrita
