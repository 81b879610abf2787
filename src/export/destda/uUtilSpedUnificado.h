#pragma once
// The register counter of the SPED-style files of the state declarations (lines of vertical-bar
// separated fields): each register written is counted under its code, and block 9 (9001, one 9900
// per register, 9900 of 9900, 9990 and 9999, 9990 and 9999) closes the file from those counts; and
// the writer of the e-CredAc file's block 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace escrita {
class TClientDataSet;
}

namespace escrita::destda {

// The style of the file: every style but tsECredac opens and closes each line with a bar.
enum TTipoSped : int { tsFiscal, tsPisCofins, tsDF, tsECredac };

// "|" in every style but tsECredac, which writes its lines without opening and closing bars.
std::string fPipeIniFim(TTipoSped prTipo);

// A counted register: its identifier is given before construction completes.
class TRegistroSped {
public:
  // Raises "É necessário informar a ID desse registro!" when prID is empty.
  explicit TRegistroSped(std::string prID);
  virtual ~TRegistroSped() = default;
  const std::string& GetID() const { return FID; }

protected:
  std::string FID;
};

// The count of one register code and its 9900 line.
class TBloco9_Totalizador : public TRegistroSped {
public:
  TBloco9_Totalizador(std::string prRegistro, int prQtde);
  void pAdicionaRegistro(int prQuantidade) { FQuantidade += prQuantidade; }
  const std::string& GetRegistro() const { return FRegistro; }
  int GetQuantidade() const { return FQuantidade; }
  std::string fRetornaRegistro9900(TTipoSped prTipoExportacao) const;

private:
  std::string FRegistro;
  int FQuantidade = 0;
};

// The register counter of one file.
class TBloco9 {
public:
  explicit TBloco9(TTipoSped prTipoExportacao) : FTipoExportacao(prTipoExportacao) {}

  // The declaration's content indicator (4: the 9001 line tells no data whatever the movement).
  void SetIndConteudo(int prValor) { FIndConteudo = prValor; }
  int GetIndConteudo() const { return FIndConteudo; }
  // Whether the file has movement (true until told otherwise).
  void SetTemMovimento(bool prValor) { FTemMovimento = prValor; }
  bool GetTemMovimento() const { return FTemMovimento; }

  // prQtde more lines of register prRegistro (codes compared without regard to case; a new code
  // is listed after those already counted).
  void pAdicionaRegistro(const std::string& prRegistro, int prQtde);
  // The count of register prRegistro (0 when never counted).
  int Quantidade(const std::string& prRegistro) const;

  // Block 9 of a file that holds prTotalArquivo lines before it: 9001 (counted first), one 9900 per
  // register counted, 9900 of 9900, 9990 and 9999, then 9990 and 9999.
  std::vector<std::string> fRetornaBloco9(int prTotalArquivo);

private:
  TBloco9_Totalizador* Busca(const std::string& prRegistro) const;

  TTipoSped FTipoExportacao;
  int FIndConteudo = 0;
  bool FTemMovimento = true;
  std::vector<std::unique_ptr<TBloco9_Totalizador>> wListaTotalizadores;  // owned, in order of first appearance
};

// Block 0 of a SPED-style file from the values the caller sets, counted in the caller's counter;
// complete for the e-CredAc file (0000 "LASIMCA", 0001, 0150, 0300, 0990). The other files' block-0
// registers are not written by this class.
class TRegistrosBloco0 {
public:
  TRegistrosBloco0(TBloco9* prTotalizadorBloco9, TTipoSped prTipoExportacao)
      : FTotalizadorBloco9(prTotalizadorBloco9), FTipoExportacao(prTipoExportacao) {}
  TRegistrosBloco0(const TRegistrosBloco0&) = delete;
  TRegistrosBloco0& operator=(const TRegistrosBloco0&) = delete;

  // ---- 0000
  std::string Codigo_Versao;
  int Codigo_Finalidade = 0;
  int& Tipo_Escrituracao = Codigo_Finalidade;  // the same value under the EFD's name
  std::string Data_Inicial, Data_Final, Nome_Empresa, CNPJ_Empresa, CPF_Empresa, UF_Empresa, IE_Empresa;
  int Codigo_Cidade_Empresa = 0;
  std::string IM_Empresa, Suframa_Empresa, Indicador_Perfil, Indicador_Atividade;
  int Indicador_Situacao_Especial = 0;
  std::string Numero_Recibo_Anterior;
  int Indicador_Natureza_PJ = 0;
  std::string Periodo;  // e-CredAc
  int CNAE = 0;         // e-CredAc
  std::string IE_Estabelecimento_Intimado;
  // ---- 0005
  std::string Apelido_Empresa, CEP_Empresa, Endereco_Empresa;
  int Numero_Empresa = 0;
  std::string Complemento_Endereco_Empresa, Bairro_Empresa, Fone_Empresa, Fax_Empresa, Email_Empresa;
  // ---- 0100
  std::string Nome_Contabilista, CPF_Contabilista, CRC_Contabilista, CNPJ_Contabilista, CEP_Contabilista,
      Endereco_Contabilista;
  int Numero_Contabilista = 0;
  std::string Complemento_Endereco_Contabilista, Bairro_Contabilista, Fone_Contabilista, Fax_Contabilista,
      Email_Contabilista;
  int Codigo_Cidade_Contabilista = 0;
  // ---- 0110 and 0111
  int Codigo_Incidencia_Tributaria = 0, Indicador_Apropriacao_Credito = 0, Codigo_Tipo_Contribuicao = 0,
      Indicador_Regime_Cumulativo = 0;
  Currency Receita_Bruta_Nao_Cumulativa_Mercado_Interno, Receita_Bruta_Nao_Cumulativa_Nao_Tributada_Mercado_Interno,
      Receita_Bruta_Nao_Cumulativa_Exportacao, Receita_Bruta_Cumulativa, Receita_Bruta_Total;
  // ---- participants (0150) and legal frameworks (0300), handed
  TClientDataSet* Tabela0150 = nullptr;
  TClientDataSet* Tabela0300 = nullptr;

  // The e-CredAc block 0: 0000, 0001, the 0150 and 0300 lines, 0990.
  std::vector<std::string> fRetornaBloco0_ECredac();
  // The 0150 and 0300 lines of the datasets (only in the e-CredAc style; none in the others). A
  // dataset without one of the columns raises.
  std::vector<std::string> fRetornaBloco0150_ECredac(TClientDataSet* prTabela);
  std::vector<std::string> fRetornaBloco0300_ECredac(TClientDataSet* prTabela);

private:
  void Conta(const std::string& prRegistro) {
    if (FTotalizadorBloco9) FTotalizadorBloco9->pAdicionaRegistro(prRegistro, 1);
  }

  TBloco9* FTotalizadorBloco9;  // handed
  TTipoSped FTipoExportacao;
};

}  // namespace escrita::destda
