#pragma once
// The SPED files of passenger tickets the exits' session tests import (D400 to D420: each ticket an
// exit with its item, its summary row, municipality values and, for ticket 1, a D411 line), the
// stored tickets read back with their rows, and what an exits' session leaves staged.

#include <string>
#include <utility>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita::teste {

// The D410 line of ticket prNumero of total prTotal (CFOP 5357, ICMS at 12 %).
inline std::string D410BilheteTeste(int prNumero, const std::string& prTotal) {
  return "|D410|13|1||" + std::to_string(prNumero) + "|" + std::to_string(prNumero) + "|10032024|000|5357|12,00|" +
         prTotal + "|0|" + prTotal + "|" + prTotal + "|" + (prTotal == "100,00" ? "12,00" : "6,00") + "|";
}

// A file of March 2024 for the company of prCNPJ: a summary (R1) of the tickets prBilhetes (number,
// total), ticket 1 with a D411 line, and its one municipality of prMunicipio (service value, base,
// ICMS).
inline std::vector<std::string> ArquivoBilhetesTeste(const std::string& prCNPJ,
                                                     const std::vector<std::pair<int, std::string>>& prBilhetes,
                                                     const std::string& prTotal, const std::string& prMunicipio) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|", "|0990|2|", "|D001|0|",
                                "|D400||13|00|1||R1|10032024|" + prTotal + "|0|0|" + prTotal + "|0|0|0||"};
  for (const auto& [n, v] : prBilhetes) {
    w.push_back(D410BilheteTeste(n, v));
    if (n == 1) w.push_back("|D411|901|");
  }
  w.push_back("|D420|3509502|" + prMunicipio + "|");
  w.push_back("|D990|" + std::to_string(w.size() - 2) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// Company prEmp's stored tickets, each with its rows: number, items, summary row (service value),
// municipality values (city, value, base, ICMS) and D411 lines.
inline std::vector<std::string> BilhetesGuardadosTeste(TConexaoBanco& prCon, int prEmp) {
  const std::string E = std::to_string(prEmp);
  auto wDe = [&](const char* prTabela, const char* prColunas, const std::string& prChave) {
    std::string w;
    for (const std::string& l : LinhasSpedTeste(prCon, std::string("SELECT ") + prColunas + " FROM " + prTabela +
                                                           " T WHERE T.BDCODEMP = " + E + " AND T.BDCHAVE = " + prChave +
                                                           " ORDER BY 1"))
      w += (w.empty() ? "" : ",") + l;
    return w;
  };
  std::vector<std::string> r;
  for (const auto& h : prCon.ConsultaSQL("SELECT BDCHAVE, CAST(BDNUMDOCINI AS INTEGER) FROM OKA_EMP_TMOVSAI WHERE "
                                         "BDCODEMP = " + E + " ORDER BY 2, 1")) {
    const std::string k = h[0].AsString();
    r.push_back(h[1].AsString() + " itens " + wDe("OKA_EMP_TMOVSAIITENS", "CAST(T.BDVLRCONTAB AS NUMERIC(18,2))", k) +
                " D400 " + wDe("OKA_EMP_TD400SAI", "CAST(T.BDVLR_SERV AS NUMERIC(18,2))", k) + " D420 " +
                wDe("OKA_EMP_TD420SAI",
                    "T.BDCODCID, CAST(T.BDVLRSERCOMP AS NUMERIC(18,2)), CAST(T.BDBASEICMS AS NUMERIC(18,2)), "
                    "CAST(T.BDVLRICMS AS NUMERIC(18,2))",
                    k) +
                " D411 " + wDe("OKA_EMP_TD411SAI", "T.BDNUMDOC", k));
  }
  return r;
}

// The staged tables of exits as the registry names them: the header's and every table of the exits'
// tree that has a session, a company and a key.
inline std::vector<std::string> TabelasSessaoSaidasTeste(TConexaoBanco& prCon) {
  std::vector<std::string> w;
  for (const auto& l : prCon.ConsultaSQL(
           "SELECT DISTINCT T FROM (SELECT TRIM(BDTABELASESSAO) T FROM TDOCUMENTO_TIPOS WHERE BDTIPODOC = 'SAI' "
           "UNION SELECT TRIM(BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS WHERE COALESCE(BDTIPODOC, 'SAI') = 'SAI') X "
           "WHERE COALESCE(T, '') <> '' AND (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = X.T "
           "AND F.RDB$FIELD_NAME IN ('BDSESSAO', 'BDCODEMP', 'BDCHAVE')) = 3 ORDER BY 1"))
    w.push_back(l[0].AsString());
  return w;
}

// What company prEmp has left staged: per staged table of exits, the rows whose exit is staged (by
// its first number) and those whose exit is not ("sem saída"); then the findings of exits likewise
// (those naming no exit, key 0, apart).
inline std::vector<std::string> RestosSessaoSaidasTeste(TConexaoBanco& prCon, int prEmp) {
  const std::string E = std::to_string(prEmp);
  std::vector<std::string> r;
  auto wConta = [&](const std::string& prTabela) {
    for (const auto& l : prCon.ConsultaSQL(
             "SELECT COALESCE(CAST(H.BDNUMDOCINI AS VARCHAR(20)), 'sem saída'), COUNT(*) FROM " + prTabela +
             " X LEFT JOIN TMP_OKA_EMP_TMOVSAI_TEMP H ON (H.BDSESSAO = X.BDSESSAO AND H.BDCODEMP = X.BDCODEMP AND "
             "H.BDCHAVE = X.BDCHAVE) WHERE X.BDCODEMP = " + E + (prTabela == "OKA_INCON_TMOVSAI" ? " AND X.BDCHAVE <> 0" : "") +
             " GROUP BY 1 ORDER BY 1"))
      r.push_back(prTabela + " " + l[0].AsString() + ": " + l[1].AsString());
  };
  for (const std::string& t : TabelasSessaoSaidasTeste(prCon)) wConta(t);
  wConta("OKA_INCON_TMOVSAI");
  return r;
}

}  // namespace escrita::teste
