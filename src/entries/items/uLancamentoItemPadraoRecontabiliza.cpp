// Clean-up of the item posting links of a period before it is accounted again.

#include <cstdio>
#include <string>
#include <vector>

#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uLancamentoItemPadraoRecontabiliza_ {

// "." + a nine-digit number with leading zeros, for each number from prDe to prAte.
void Faixa(std::vector<std::string>& prLista, const char* prPrefixo, int prDe, int prAte) {
  for (int i = prDe; i <= prAte; ++i) {
    char w[32];
    // Ten characters in all: ".A" + eight digits, "." + nine.
    const int wDigitos = 10 - static_cast<int>(std::string(prPrefixo).size());
    std::snprintf(w, sizeof w, "%s%0*d", prPrefixo, wDigitos, i);
    prLista.push_back(w);
  }
}

// The classifications of the tax postings whose links a re-accounting removes, for the item kind
// ("ent", "sai" or "ser").
std::vector<std::string> Classificacoes(const std::string& prSufixo) {
  std::vector<std::string> w{".A00000112", ".A00000118", ".A00000171", ".A00000113", ".A00000119", ".A00000172",
                             ".A00000115", ".A00000121", ".A00000174", ".A00000116", ".A00000122", ".A00000175",
                             ".A00000114", ".A00000120", ".A00000173", ".A00000148", ".A00000149", ".A00000176",
                             ".A00000111", ".A00000117", ".A00000170", ".A00000219", ".A00000220", ".A00000221"};
  Faixa(w, ".A", 225, 233);
  for (const char* c : {".A00000243", ".A00000244", ".A00000245"}) w.push_back(c);
  if (prSufixo == "ent") {
    Faixa(w, ".", 80, 86);
    Faixa(w, ".", 163, 166);
  } else if (prSufixo == "sai") {
    Faixa(w, ".", 87, 94);
    Faixa(w, ".", 167, 167);
    Faixa(w, ".", 246, 246);
  } else {
    Faixa(w, ".", 95, 102);
    Faixa(w, ".", 168, 168);
    Faixa(w, ".", 307, 309);
    Faixa(w, ".", 457, 460);
    Faixa(w, ".", 686, 686);
    Faixa(w, ".", 103, 110);
    Faixa(w, ".", 169, 169);
    Faixa(w, ".", 310, 312);
    Faixa(w, ".", 461, 464);
    Faixa(w, ".", 687, 687);
  }
  return w;
}

std::string DataSQL(TDateTime prData) { return QuotedStr(FormatDateTime("yyyy-mm-dd", prData)); }

}  // namespace uLancamentoItemPadraoRecontabiliza_

std::vector<std::string> TLancamentoItemPadraoMGR::GetScriptDeleteIntermediarios(int /*prPlanoNovo*/, int prEmpresa,
                                                                                 TInconsistencias_KVT* /*prLista*/,
                                                                                 TDateTime prDataFinal,
                                                                                 TDateTime prDataInicial) {
  using namespace uLancamentoItemPadraoRecontabiliza_;
  const std::string wTol = GetTabelaVinculoOnline();  // TOL_OKA_EMP_TMOVENT, ...SAI or ...SER
  const std::string wSufixo = LowerCase(wTol.substr(wTol.size() - 3));
  const std::string wEmp = IntToStr(prEmpresa);
  std::string wCampoData;
  if (wSufixo == "ent")
    wCampoData = "m.bdDATAENTRADAENT";
  else if (wSufixo == "sai")
    wCampoData = "m.BDDATAEMISSAO";
  else
    wCampoData = TVerificaoDataServico::GetSQLCampoDataServico("m");

  std::vector<std::string> l;
  l.push_back("DELETE FROM TOL_OKA_EMP_TMOV" + wSufixo + " del ");
  l.push_back("WHERE del.bdCODEMP = " + wEmp);
  l.push_back("  AND EXISTS(SELECT * ");
  l.push_back("             FROM ( ");
  l.push_back("                   SELECT T.BDCODEMP, T.BDCHAVE, C.BDCLASSIFBUSCA ");
  l.push_back("                   FROM (SELECT * FROM OKA_EMP_TMOV" + wSufixo + " M ");
  l.push_back("                         WHERE m.bdCODEMP = " + wEmp);
  l.push_back("                           AND " + wCampoData + " >= " + DataSQL(prDataInicial));
  if (prDataFinal.Value > 0) l.push_back("                           AND " + wCampoData + " <= " + DataSQL(prDataFinal));
  l.push_back("                   ) M ");
  l.push_back("                   JOIN TOL_OKA_EMP_TMOV" + wSufixo + " e ON (e.bdCODEMP = m.bdCODEMP AND e.bdCHAVE" +
              wSufixo + " = m.bdCHAVE) ");
  // A link names the books of its posting; 0 or empty: the link's own company (an item accounted
  // by SCP without one), as the deletion triggers read it.
  l.push_back("                   JOIN QNAB_EMPRESAS_TLAN T ON (t.bdCODEMP = coalesce(nullif(e.bdCODEMPNAB, 0), "
              "e.bdCODEMP) AND t.bdCHAVE = e.bdCHAVE) ");
  l.push_back("                   JOIN TOL_UPDATE_CONTA C ON (t.bdCODEMP = c.bdCODEMP AND t.bdCHAVE = c.bdCHAVELAN ");
  l.push_back(" AND ( ");
  const std::vector<std::string> wCodigos = Classificacoes(wSufixo);
  for (size_t i = 0; i < wCodigos.size(); ++i) {
    // Appended piece by piece: the same expression with operator+ on a short temporary makes
    // GCC 12 report a false out-of-bounds copy in some unity batches.
    std::string wCondicao = i == 0 ? "    " : " or ";
    wCondicao += "(UPPER(BDCLASSIFBUSCA) CONTAINING UPPER(";
    wCondicao += QuotedStr(wCodigos[i]);
    wCondicao += ")) ";
    l.push_back(wCondicao);
  }
  l.push_back(" )) ");
  l.push_back("                   ) MOV ");
  l.push_back("             WHERE coalesce(nullif(del.bdCODEMPNAB, 0), del.bdCODEMP) = mov.bdCODEMP ");
  l.push_back("               AND del.bdCHAVE = mov.bdCHAVE); ");
  std::string wTexto;
  for (const auto& s : l) wTexto += s + "\n";
  return {wTexto};
}

}  // namespace escrita
