// "escrita lancamentos listar": the documents stored for a company, one line each, and the totals.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace lancamentos {

// "1.234,56" (rounded to the cent, half to even, as the books show values).
std::string Valor(Currency prValor) {
  const int64_t wCentavos = RoundCurrency(prValor, 2).Raw() / 100;
  const bool wNegativo = wCentavos < 0;
  const uint64_t u = wNegativo ? static_cast<uint64_t>(-wCentavos) : static_cast<uint64_t>(wCentavos);
  std::string wInteiro = std::to_string(u / 100);
  for (int i = static_cast<int>(wInteiro.size()) - 3; i > 0; i -= 3) wInteiro.insert(static_cast<size_t>(i), ".");
  char c[4];
  std::snprintf(c, sizeof c, "%02u", static_cast<unsigned>(u % 100));
  return (wNegativo ? "-" : "") + wInteiro + "," + c;
}

// The situation of a document by its code (COD_SIT), in words.
std::string Situacao(const TField& prSituacao, const TField& prCancelamento) {
  if (!prCancelamento.IsNull()) return "cancelado";
  const int s = prSituacao.IsNull() ? 0 : prSituacao.AsInteger();
  switch (s) {
    case 0: return "regular";
    case 1: return "extemporâneo";
    case 2: case 3: return "cancelado";
    case 4: return "denegado";
    case 5: return "inutilizado";
    case 6: case 7: return "complementar";
    case 8: return "regime especial";
    default: return "situação " + std::to_string(s);
  }
}

// A text in a column of prLargura characters: cut, never inside a character, and padded to the
// width by characters (participants' names are UTF-8: padding by bytes shifted every column after
// a name with accents, and a cut byte count split a character).
std::string Coluna(const std::string& prTexto, int prLargura) {
  std::string w = CortaTextoUtf8(prTexto, prLargura);
  const int wQtd = Utf8Length(w);
  if (wQtd < prLargura) w.append(static_cast<size_t>(prLargura - wQtd), ' ');
  return w;
}

struct TTipo {
  const char* Nome;    // "entradas", as --tipo takes it
  const char* Legenda; // "saídas", as the listing shows it
  TTextoSQL Tabela;    // its documents
  TTextoSQL Data;      // the date the book uses
};

int Listar(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  TDateTime wIni, wFim;
  if (prOpcoes.count("--inicio")) wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  if (prOpcoes.count("--fim")) wFim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (wIni.Value > 0 && wFim.Value > 0 && wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::vector<TTipo> wTodos{
      {"entradas", "entradas", TTextoSQL("OKA_EMP_TMOVENT"), TTextoSQL("COALESCE(M.BDDATAENTRADAENT, M.BDDATAEMISSAO)")},
      {"saidas", "saídas", TTextoSQL("OKA_EMP_TMOVSAI"), TTextoSQL("COALESCE(M.BDDATASAIDA, M.BDDATAEMISSAO)")},
      {"servicos", "serviços", TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("M.BDDATAEMISSAO")}};
  std::vector<TTipo> wTipos;
  const std::string wTipo = prOpcoes.count("--tipo") ? LowerCase(Trim(prOpcoes.at("--tipo"))) : std::string();
  for (const TTipo& t : wTodos)
    if (wTipo.empty() || wTipo == t.Nome || (wTipo == "saídas" && std::string(t.Nome) == "saidas") ||
        (wTipo == "serviços" && std::string(t.Nome) == "servicos"))
      wTipos.push_back(t);
  if (wTipos.empty())
    throw EUsoComando("Valor de --tipo inválido: \"" + prOpcoes.at("--tipo") + "\" (entradas, saidas ou servicos).");

  TConexaoComando wConexao(prOpcoes);
  TConexaoBanco& wCon = wConexao.Con;
  if (wCon.ValorSQL("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(wEmp)).AsInt64Def() == 0)
    throw Exception("Empresa inexistente: " + std::to_string(wEmp) + ". Use \"escrita empresa criar\".");

  // The header by the same widths as the lines: the value right-aligned under its caption.
  std::cout << Coluna("Tipo", 9) << ' ' << Coluna("Data", 11) << ' ' << Coluna("Mod", 3) << ' ' << Coluna("Série", 5) << ' '
            << Coluna("Número", 15) << ' ' << Coluna("Participante", 30) << "  " << std::string(13, ' ') << "Valor  "
            << Coluna("Chave", 44) << "  Situação\n";
  for (const TTipo& t : wTipos) {
    TTextoSQL w("SELECT ");
    w << t.Data << " AS BDDATA, M.BDMODELO, M.BDSERIE, M.BDNUMDOCINI, M.BDCODTER, T.BDNOMETER, M.BDVALORNOTA, "
      << "M.BDCHAVENFE, M.BDCODSITNF, M.BDDATACANC FROM " << t.Tabela
      << " M LEFT JOIN TTERCEIRO T ON T.BDCODTER = M.BDCODTER WHERE M.BDCODEMP = " << wEmp;
    if (wIni.Value > 0) (w << " AND " << t.Data << " >= ").Data(wIni);
    if (wFim.Value > 0) (w << " AND " << t.Data << " <= ").Data(wFim);
    w << " ORDER BY 1, M.BDMODELO, M.BDSERIE, M.BDNUMDOCINI, M.BDCHAVE";
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(w.Texto());
    long long wQtd = 0;
    Currency wTotal;
    for (q->First(); !q->Eof(); q->Next()) {
      SaiSeInterrompido("a listagem ficou incompleta (nada é gravado por ela).");
      ++wQtd;
      const Currency v = q->FN("BDVALORNOTA").IsNull() ? Currency() : q->FN("BDVALORNOTA").AsCurrency();
      wTotal = wTotal + v;
      std::string wPart = q->FN("BDCODTER").IsNull() ? std::string("-")
                                                    : q->FN("BDCODTER").AsString() + " " + Trim(q->FN("BDNOMETER").AsString());
      char b[64];
      std::snprintf(b, sizeof b, "%18s  ", Valor(v).c_str());
      const std::string wChave = Trim(q->FN("BDCHAVENFE").AsString());
      std::cout << Coluna(t.Legenda, 9) << ' ' << Coluna(FormatDateTime("dd/mm/yyyy", q->FN("BDDATA").AsDateTime()), 11) << ' '
                << Coluna(q->FN("BDMODELO").IsNull() ? "-" : PadLeft(q->FN("BDMODELO").AsString(), 2, '0'), 3) << ' '
                << Coluna(Trim(q->FN("BDSERIE").AsString()), 5) << ' ' << Coluna(Trim(q->FN("BDNUMDOCINI").AsString()), 15) << ' '
                << Coluna(wPart, 30) << "  " << b << Coluna(wChave.empty() ? "-" : wChave, 44) << "  "
                << Situacao(q->FN("BDCODSITNF"), q->FN("BDDATACANC")) << "\n";
    }
    std::cout << "Total de " << t.Legenda << ": " << wQtd << " documento(s), " << Valor(wTotal) << "\n";
  }
  return 0;
}

}  // namespace lancamentos

TGrupoComandos ComandosLancamentos() {
  TGrupoComandos w{"lancamentos", "Lançamentos gravados das empresas", {}};
  w.Comandos.push_back({"listar",
                        "Lista os documentos gravados de uma empresa, um por linha, com os totais",
                        {{"--empresa", "Código da empresa", true},
                         {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData},
                         {"--fim", std::string("Último dia do período: ") + cFormatoData},
                         {"--tipo", "entradas, saidas ou servicos (padrão: todos)"},
                         {"--banco", cDescricaoBanco}},
                        lancamentos::Listar});
  return w;
}

}  // namespace escrita::app
