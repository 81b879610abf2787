// "escrita gerar nfe": writes authorised NF-e files of a supplier to a company of the database (its
// incoming notes), for trying the import and measuring it: each note with its lines, totals, one
// installment and the portal's protocol; the access keys carry their check digit.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "Comandos.h"
#include "core/uDigitoVerificador.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace gerar {

// The supplier of the demonstration notes (another establishment of the provider below; a CNPJ with
// its check digits, as every import checks them).
const char* const cFornecedor = "12345678000276";
// The provider of the demonstration service notes (a CNPJ with its check digits).
const char* const cPrestadorServicos = "12345678000195";

int Numero(const TValoresOpcoes& prOpcoes, const char* prOpcao, int prPadrao, int prMaximo) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  const std::string w = Trim(prOpcoes.at(prOpcao));
  int n = 0;
  if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(w, n) || n < 1 ||
      n > prMaximo)
    throw EUsoComando(std::string("Valor inválido em ") + prOpcao + ": \"" + prOpcoes.at(prOpcao) +
                      "\" (de 1 a " + std::to_string(prMaximo) + ").");
  return n;
}

// The notes carry the company's CNPJ and the issuer's: a number whose check digits disagree would
// write notes every import refuses.
void DocumentosConferem(int prEmp, const std::string& prCNPJ) {
  for (const auto& [wCampo, wNumero] : {std::pair<std::string, std::string>{"CNPJ da empresa " + std::to_string(prEmp), prCNPJ},
                                        {"CNPJ do fornecedor", cFornecedor}, {"CNPJ do prestador", cPrestadorServicos}})
    if (const std::string w = DigitoVerificadorErrado(wCampo, wNumero); !w.empty())
      throw Exception(w + ": nada foi gerado.");
}

}  // namespace gerar

namespace gerar {

int NFe(const TValoresOpcoes& prOpcoes) {
  const int wEmp = Numero(prOpcoes, "--empresa", 0, 999999);
  const int wQtd = Numero(prOpcoes, "--quantidade", 10, 1000000);
  const int wItens = Numero(prOpcoes, "--itens", 10, 990);
  const int wInicio = Numero(prOpcoes, "--inicio", 1, 999000000);
  const std::filesystem::path wPasta = prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string(".");

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  const Variant v = wCon.ValorSQL("select BDCNPJEMP from TEMPRESAS where BDCODEMP = " + std::to_string(wEmp));
  const std::string wCNPJ = v.IsNull() ? std::string() : SoNumeros(v.AsString());
  if (wCNPJ.size() != 14) throw Exception("Empresa " + std::to_string(wEmp) + " não cadastrada ou sem CNPJ: nada foi gerado.");
  DocumentosConferem(wEmp, wCNPJ);
  std::error_code e;
  std::filesystem::create_directories(wPasta, e);
  for (int n = wInicio; n < wInicio + wQtd; ++n) {
    SaiSeInterrompido(std::to_string(n - wInicio) + " nota(s) gravada(s) em " + wPasta.string() + ", nenhuma pela metade.");
    const auto p = wPasta / ("nfe-" + std::to_string(n) + ".xml");
    // Written beside and renamed: no half-written note.
    const auto t = wPasta / ("." + p.filename().string() + ".tmp");
    {
      std::ofstream f(t, std::ios::binary | std::ios::trunc);
      f << TextoNFeGerada(cFornecedor, wCNPJ, n, wItens);
      if (!f) throw Exception("Não foi possível gravar " + t.string() + ".");
    }
    std::filesystem::rename(t, p);
  }
  MarcaTrabalhoConcluido();
  std::cout << "Notas geradas: " << wQtd << " em " << wPasta.string() << "\n";
  return 0;
}

int NFSe(const TValoresOpcoes& prOpcoes) {
  const int wEmp = Numero(prOpcoes, "--empresa", 0, 999999);
  const int wQtd = Numero(prOpcoes, "--quantidade", 10, 1000000);
  const int wInicio = Numero(prOpcoes, "--inicio", 1, 999000000);
  const std::filesystem::path wPasta = prOpcoes.count("--pasta") ? prOpcoes.at("--pasta") : std::string(".");

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  const auto r = wCon.ConsultaSQL("select e.BDCNPJEMP, e.BDNOMEMP, c.BDCODIBGE from TEMPRESAS e left join TCIDADE c on "
                                  "c.BDCODCID = e.BDCODCID where e.BDCODEMP = " + std::to_string(wEmp));
  const std::string wCNPJ = r.empty() || r[0][0].IsNull() ? std::string() : SoNumeros(r[0][0].AsString());
  if (wCNPJ.size() != 14) throw Exception("Empresa " + std::to_string(wEmp) + " não cadastrada ou sem CNPJ: nada foi gerado.");
  const int wIBGE = r[0][2].IsNull() ? 0 : static_cast<int>(r[0][2].AsInt64Def());
  DocumentosConferem(wEmp, wCNPJ);
  if (wIBGE <= 0)
    throw Exception("Empresa " + std::to_string(wEmp) + " sem município: informe-o com \"escrita empresa alterar --codigo " +
                    std::to_string(wEmp) + " --municipio CÓDIGO-IBGE\"; nada foi gerado.");
  std::string wNome = r[0][1].IsNull() ? std::string() : r[0][1].AsString();
  wNome = StringReplace(StringReplace(StringReplace(wNome, "&", "&amp;", {rfReplaceAll}), "<", "&lt;", {rfReplaceAll}),
                        ">", "&gt;", {rfReplaceAll});
  std::error_code e;
  std::filesystem::create_directories(wPasta, e);
  for (int n = wInicio; n < wInicio + wQtd; ++n) {
    SaiSeInterrompido(std::to_string(n - wInicio) + " nota(s) gravada(s) em " + wPasta.string() + ", nenhuma pela metade.");
    const auto p = wPasta / ("nfse-" + std::to_string(n) + ".xml");
    const auto t = wPasta / ("." + p.filename().string() + ".tmp");
    {
      std::ofstream f(t, std::ios::binary | std::ios::trunc);
      f << TextoNFSeGerada(cPrestadorServicos, wCNPJ, wNome, wIBGE, n);
      if (!f) throw Exception("Não foi possível gravar " + t.string() + ".");
    }
    std::filesystem::rename(t, p);
  }
  MarcaTrabalhoConcluido();
  std::cout << "Notas de serviço geradas: " << wQtd << " em " << wPasta.string() << "\n";
  return 0;
}

}  // namespace gerar

TGrupoComandos ComandosGerar() {
  TGrupoComandos w{"gerar", "Geração de arquivos de demonstração", {}};
  w.Comandos.push_back({"nfe",
                        "Grava notas fiscais eletrônicas (XML) autorizadas de um fornecedor para a empresa",
                        {{"--banco", cDescricaoBanco},
                         {"--empresa", "Código da empresa destinatária", true},
                         {"--quantidade", "Quantidade de notas (padrão 10)"},
                         {"--itens", "Itens por nota (padrão 10)"},
                         {"--inicio", "Número da primeira nota (padrão 1)"},
                         {"--pasta", "Pasta onde gravar (padrão: a atual)"}},
                        gerar::NFe});
  w.Comandos.push_back({"nfse",
                        "Grava notas fiscais de serviço eletrônicas (XML, modelo Abrasf) de um prestador para a empresa",
                        {{"--banco", cDescricaoBanco},
                         {"--empresa", "Código da empresa tomadora (com o município cadastrado)", true},
                         {"--quantidade", "Quantidade de notas (padrão 10)"},
                         {"--inicio", "Número da primeira nota (padrão 1)"},
                         {"--pasta", "Pasta onde gravar (padrão: a atual)"}},
                        gerar::NFSe});
  return w;
}

}  // namespace escrita::app
