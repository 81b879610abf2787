// Test fixtures of the readings' cost centres: a company's automatic cost-centre plan for its Redução Z
// readings and the cost-centre lines its stored readings hold, for the tests of every import that
// stores readings.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "support/BancoTeste.h"

namespace escrita::teste {

// A company's automatic cost-centre plan from January 2024 on, over its cost-centre plan prCentros
// (analytic accounts 71, 72 and 73): the readings' per-CFOP lines of nature 5405000 apportioned 60/40
// between 71 and 72, every other line of a reading whole to 73.
inline void PlanoCentrosCustoLeituras(TConexaoBanco& c, int prEmp, int prPlano, int prCentros) {
  const std::string e = std::to_string(prEmp), p = std::to_string(prPlano), k = std::to_string(prCentros);
  for (const char* t : {"71, 'VENDAS ST', 1", "72, 'VENDAS ST FILIAL', 1", "73, 'VENDAS', 1"})
    c.ExecSQL("update or insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values (" + k + ", " + t +
              ") matching (BDCODCENTRO, BDCODTPCC)");
  c.ExecSQL("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (" + e + ", 202401, " + k +
            ") matching (BDCODEMP, BDREFEMP)");
  c.ExecSQL("update or insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (" + e + ", 202401, " +
            p + ") matching (BDCODEMP, BDREFEMP)");
  c.ExecSQL("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDDESCRICAO, BDCODCENTRO) values (" + p +
            ", 'Reduções Z', " + k + ")");
  c.ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDCODNATFIL, BDREDZFIL) values (" + p +
            ", 1, 5405000, 'TRUE')");
  c.ExecSQL("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDREDZFIL) values (" + p + ", 2, 'TRUE')");
  for (const char* a : {"1, 1, 71, 60", "1, 2, 72, 40", "2, 1, 73, 100"})
    c.ExecSQL("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODTPCC, BDPERCENT, "
              "BDLANCACONFORMEMOV, BDCODCENTRO) values (" + p + ", " + a + ", 'TRUE', " + k + ")");
}

// The cost-centre lines of the stored readings of company prEmp, each "day|nature of its per-CFOP
// line|line's value|account|value|side", sorted; and the per-CFOP lines whose cost centres do not add
// up to their value.
inline std::vector<std::string> CentrosCustoLeituras(teste::TBancoTeste& prBanco, int prEmp) {
  std::vector<std::string> w;
  for (const auto& r : prBanco.Conexao().ConsultaSQL(
           "select extract(day from z.BDDATAREDZ), v.BDCODNAT, v.BDVLRCONTAB, c.BDCODTPCC, c.BDVALOR, c.BDDEBCRED "
           "from OKA_EMP_TMOVCCREDZ c join OKA_EMP_TREDZVARCFOP v on v.BDCODEMP = c.BDCODEMP and v.BDCHAVE = c.BDCHAVE and "
           "v.BDORDEMVARCFOP = c.BDORDEMVARCFOP join OKA_EMP_TREDZ z on z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE "
           "where c.BDCODEMP = " + std::to_string(prEmp)))
    w.push_back(r[0].AsString() + "|" + r[1].AsString() + "|" + r[2].AsCurrency().ToFixed(2, '.') + "|" + r[3].AsString() +
                "|" + r[4].AsCurrency().ToFixed(2, '.') + "|" + (r[5].IsNull() ? std::string("null") : r[5].AsString()));
  for (const auto& r : prBanco.Conexao().ConsultaSQL(
           "select v.BDCHAVE, v.BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP v where v.BDCODEMP = " + std::to_string(prEmp) +
           " and v.BDVLRCONTAB > 0 and v.BDVLRCONTAB is distinct from (select sum(c.BDVALOR) from OKA_EMP_TMOVCCREDZ c "
           "where c.BDCODEMP = v.BDCODEMP and c.BDCHAVE = v.BDCHAVE and c.BDORDEMVARCFOP = v.BDORDEMVARCFOP)"))
    w.push_back("linha sem a soma dos centros: " + r[0].AsString() + "/" + r[1].AsString());
  std::sort(w.begin(), w.end());
  return w;
}

}  // namespace escrita::teste
