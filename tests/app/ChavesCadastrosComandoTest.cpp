// The registry rows a command registers ("produtos servico"'s service and municipal activity, the
// accountant and office of "empresa criar", the import inconsistency plan of "empresa nfse", the
// settings of "empresa sped-contribuicoes" and the answers of "empresa dacon") while another run of
// the same command, still open, has taken its keys and not yet written its rows: the command takes
// keys of its own, and the other run's rows are then written under the keys it took. On a database
// made by "escrita banco criar", with the ledger and orphan checks after the runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {
namespace ChavesCadastrosComandoTest_ {

class ChavesCadastrosComando : public teste::TBancoCriadoComandoTeste {};

struct TCadastroEsperado {
  TCadastroComando Cadastro;
  int Empresa;                  // 0: a registry of every company
  std::string ChaveDoComando;   // the key of the row the command wrote
  std::string LinhaDaOutra;     // the other run's row, before its key and closing parenthesis
};

struct TCaso {
  const char* Nome;
  std::string Comando;
  std::vector<TCadastroEsperado> Registros;
};

TEST_F(ChavesCadastrosComando, ACommandRegisteringWhileAnotherRunHoldsKeysTakesKeysOfItsOwn) {
  CriaBanco("cadastros.fdb");
  CriaEmpresaSP(1, "Demo", "11222333000181");
  const TCaso cCasos[] = {
      {"produtos servico",
       "produtos servico --empresa 1 --codigo SERV0101 --descricao Consultoria --atividade 17.01 --cst-saida 01 "
       "--pis-saida 0,65 --cofins-saida 3",
       {{TCadastroComando::Servico, 0, "SELECT BDCODSER FROM TSERVICO WHERE BDSERVICO = 'Consultoria'",
         "INSERT INTO TSERVICO (BDSERVICO, BDCODSER) VALUES ('Auditoria', "},
        {TCadastroComando::AtividadeMunicipal, 0, "SELECT BDCODATVM FROM TATVMUNICIPAL WHERE TRIM(BDCODMUNATVM) = '17.01'",
         "INSERT INTO TATVMUNICIPAL (BDCODMUNATVM, BDDESCATVM, BDCODATVM) VALUES ('17.19', 'Auditoria', "}}},
      {"empresa criar com contador e escritório",
       "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308 --contador-nome Maria "
       "--contador-cpf 529.982.247-25 --contador-crc SP012345 --contador-cnpj 27.865.757/0001-02",
       {{TCadastroComando::Contador, 0, "SELECT BDCODCONT FROM TCONTADOR_PADRAO WHERE BDNOMECONT = 'Maria'",
         "INSERT INTO TCONTADOR_PADRAO (BDNOMECONT, BDCPFCONT, BDCODCONT) VALUES ('Joana', '11144477735', "},
        {TCadastroComando::Escritorio, 0, "SELECT BDCODESC FROM TCONTADOR_PADRAO WHERE BDNOMECONT = 'Maria'",
         "INSERT INTO TESCRITORIO (BDCNPJESC, BDCODESC) VALUES ('12345678000195', "}}},
      {"empresa nfse",
       "empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE",
       {{TCadastroComando::PlanoInconsistencias, 0, "SELECT BDCODPLANOINCONS FROM TEMPRESAS WHERE BDCODEMP = 1",
         "INSERT INTO OKA_BASE_TACOESINCONS (BDDESCRICAO, BDCODPLANOINCONS) VALUES ('Empresa 2', "}}},
      {"empresa sped-contribuicoes",
       "empresa sped-contribuicoes --codigo 1 --desde 202401 --incidencia 1 --criterio 1",
       {{TCadastroComando::ParametrosPisCofins, 1,
         "SELECT BDCODIGO FROM OKA_INT_TSPED_PIS_COFINS WHERE BDCODEMP = 1 AND BDREFERENCIA = 202401",
         "INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (1, 202402, "}}},
      {"empresa dacon",
       "empresa dacon --codigo 1 --desde 201401",
       {{TCadastroComando::ParametrosDacon, 1, "SELECT BDCODIGO FROM OKA_INT_TDACON WHERE BDCODEMP = 1 AND BDREFERENCIA = 201401",
         "INSERT INTO OKA_INT_TDACON (BDCODEMP, BDREFERENCIA, BDCODIGO) VALUES (1, 201402, "}}},
  };
  for (const TCaso& k : cCasos) {
    SCOPED_TRACE(k.Nome);
    // The other run has taken its keys from the registries' sequences.
    std::vector<int> wDaOutra;
    {
      TConexaoBanco c;
      c.Conecta(FBanco.string());
      for (const TCadastroEsperado& r : k.Registros) wDaOutra.push_back(ChaveNovaCadastro(c, r.Cadastro, r.Empresa));
    }
    std::string s;
    ASSERT_EQ(Escrita(k.Comando, s), 0) << s;
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    for (size_t i = 0; i < k.Registros.size(); ++i) {
      const TCadastroEsperado& r = k.Registros[i];
      SCOPED_TRACE(r.LinhaDaOutra);
      const long long wDoComando = c.ValorSQL(r.ChaveDoComando).AsInt64Def();
      EXPECT_GT(wDoComando, wDaOutra[i]);
      // The other run writes its row under the key it took.
      EXPECT_NO_THROW(c.ExecSQL(r.LinhaDaOutra + std::to_string(wDaOutra[i]) + ")"));
    }
  }
  ConfereLivros("depois dos cadastros");
}

}  // namespace ChavesCadastrosComandoTest_
}  // namespace escrita
