#pragma once
// The register counter of the SPED-style files of the state declarations (lines of vertical-bar
// separated fields): each register written is counted under its code, and block 9 (9001, one 9900
// per register, 9900 of 9900, 9990 and 9999, 9990 and 9999) closes the file from those counts.

#include <memory>
#include <string>
#include <vector>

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

}  // namespace escrita::destda
