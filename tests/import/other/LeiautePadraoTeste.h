#pragma once
// What the tests of the standard entry layout share: a line of the layout from its values by column,
// and a fixture with two companies of SPED configuration 1 (their CNPJs), a registered customer, the
// natures of the lines, and a run of a leaf over March 2024 with the ledger and orphan checks.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::teste {

constexpr const char* cCNPJEmpresaLeiaute = "11.222.333/0001-81";
constexpr const char* cCNPJOutraLeiaute = "22.333.444/0001-05";
constexpr const char* cCNPJClienteLeiaute = "12.345.678/0001-90";

// A line of the layout from its values by column (from 1), each between double quotes.
inline std::string LinhaLeiaute(const std::map<int, std::string>& prValores, int prColunas) {
  std::string w;
  for (int p = 1; p <= prColunas; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// The access key of a note of the company: São Paulo, March 2024, the model, series 1, the number.
inline std::string ChaveLeiaute(const std::string& prModelo, const std::string& prNumero) {
  const std::string wNumero = std::string(9 - std::min<size_t>(9, prNumero.size()), '0') + prNumero;
  return ComDigitoChave("352403" + std::string("11222333000181") + prModelo + "001" + wNumero + "1" + "12345678");
}

class TLeiautePadraoTeste : public ::testing::Test {
protected:
  TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::string FArquivo;
  std::vector<std::string> FMensagens;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void TearDown() override { std::remove(FArquivo.c_str()); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FArquivo = FBanco.Arquivo() + ".leiaute.txt";
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
                    "VALUES (1, 'Empresa', 3550308, 26, '") + cCNPJEmpresaLeiaute + "', 1)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) "
                    "VALUES (2, 'Outra', 3550308, 26, '") + cCNPJOutraLeiaute + "', 1)");
    SQL(std::string("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Cliente', '") +
        cCNPJClienteLeiaute + "', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Fornecedor', "
        "'98.765.432/0001-98', 3550308)");
    for (int n : {5102000, 5353000, 1102000, 1353000, 2102000})
      SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
          std::to_string(n / 1000) + "')");
  }

  void Arquivo(const std::vector<std::string>& prLinhas) {
    std::ofstream f(FArquivo, std::ios::trunc);
    for (const auto& l : prLinhas) f << l << "\r\n";
  }

  // One run of leaf T for company prEmp over March 2024.
  template <class T>
  T* Executa(int prEmp, TTipoImportacaoAutomatica prTipo = tiaIntegracaoArquivosCliente) {
    auto* m = T::CreateMgr(FDono.get());
    m->SetArquivo(FArquivo);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->SetTipoImportacaoAutomatica(prTipo);
    m->Execute();
    FMensagens.clear();
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) FMensagens.push_back(i.FMensagem);
    return m;
  }

  void Confere() {
    EXPECT_TRUE(LivrosConferem(FBanco.Conexao()));
    const auto o = OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) { return LinhasComoTexto(FBanco.Conexao(), prSQL); }
  std::string Todas() const {
    std::string w;
    for (const auto& m : FMensagens) w += m + "\n";
    return w;
  }
};

}  // namespace escrita::teste
