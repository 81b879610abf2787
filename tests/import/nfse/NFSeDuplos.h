#pragma once
// Doubles of the NFS-e import for its tests: a parser that hands prepared notes and records what
// the manager told it, a layout manager that writes each note through the service writers (the
// shared road of the real layouts is written later), a recogniser of the provider layout by a word
// of the file, and a database with a company of a city linked to a layout.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/rtl/Component.h"

namespace escrita {
class TConexaoBanco;
class TClientDataSet;
}

namespace escrita::teste {

// What the doubles saw, and what they answer.
struct TRegistroNFSe {
  // Answers of the parser.
  bool ArquivoValido = true;
  std::vector<TNF_SERV> NotasDoParser;
  // Persons by their document as the file writes it, and cancellation events by access key.
  std::vector<std::pair<std::string, TCLIENTES_FORNECEDORES>> PessoasDoParser;
  std::vector<std::pair<std::string, TDADOS_CANCELAMENTO>> CancelamentosDoParser;
  std::map<std::string, std::vector<TNF_SERV>> NotasPorCaminho;  // the notes of a file, before NotasDoParser
  // A note of this number raises while it is written.
  std::string NotaQueFalha;
  // Seen.
  std::string Caminho, PeriodoIni, PeriodoFim;
  int EmpresaParser = -1, LayoutParser = -1, DescontoParser = -1;
  std::string CNPJParser, IMParser;
  Currency PercIRParser;
  std::vector<std::string> Execucoes;  // "rotulo:arquivo" per run of a layout manager
  std::vector<TImportacaoNFSeMGR*> Managers;
  std::vector<TLancamentoServicoMGR*> DAOsLancamento;
  int CriacoesDAO = 0;
  std::vector<std::string> NotasEscritas;
  std::vector<int> QtdArquivosNaExecucao;
};
TRegistroNFSe& RegistroNFSe();
void LimpaRegistroNFSe();

// A note taken from the provider prCNPJ, number, date (dd/mm/yyyy) and value.
TNF_SERV NotaTomada(const std::string& prNumero, const std::string& prData, Currency prValor,
                    const std::string& prCNPJ = "12.345.678/0001-90");

class TParserNFSeFalso : public TObjNFSeImport {
  KVT_CLASS(TParserNFSeFalso, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;
};

// The notes, persons and cancellations the test prepared for a parser reading prCaminho.
void PreencheDoRegistroNFSe(const std::string& prCaminho, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                            TListaCancelamentosNFSe& prCancelamentos);

// A parser of a layout whose reader is not built yet: the layout's parser class (TBase, with the
// options its manager sets) reading what the test prepared; it keeps the name it was created by.
template <class TBase>
class TParserLeiauteFalso : public TBase {
public:
  using TBase::TBase;
  std::string FNomeRegistrado;
  bool fValidaArquivo() override { return RegistroNFSe().ArquivoValido; }
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& /*prCanceladas*/) override {
    PreencheDoRegistroNFSe(this->GetCaminho(), prNotas, prPessoas, this->FListaChavesCanc);
  }
};

// The name a fake parser was created by ("" for a real parser).
std::string NomeParserFalso(const TObjNFSeImport* prParser);

// Registers a fake under each parser name of the thin and complement layouts that has no reader
// registered (the readers built stay, unless prTambemLeitores: then they give way to fakes too); the
// destructor takes back what it registered and puts the readers back.
class TParsersLeiautesFalsos {
public:
  explicit TParsersLeiautesFalsos(bool prTambemLeitores = false);
  ~TParsersLeiautesFalsos();
  const std::vector<std::string>& Registrados() const { return FRegistrados; }

private:
  std::vector<std::string> FRegistrados;
  std::vector<std::string> FLeitoresTrocados;
};

class TGerenteNFSeTeste : public TImportacaoNFSeMGR {
  KVT_CLASS(TGerenteNFSeTeste, TImportacaoNFSeMGR)

public:
  TGerenteNFSeTeste(TComponent* prOwner, std::string prRotulo, bool prComParser)
      : TImportacaoNFSeMGR(prOwner), FRotulo(std::move(prRotulo)), FComParser(prComParser) {}
  bool Inicializa() override;
  void Execute() override;
  // The CNPJ the file names (the layout's reader puts it there).
  void SetCNPJArquivo(const std::string& prCNPJ) { FCNPJEmp = prCNPJ; }
  // The IBGE code of the company's city as the run found it.
  void SetCodIBGEEmpresa(int prIBGE) { FCodIBGE_Emp = prIBGE; }
  const std::string& Rotulo() const { return FRotulo; }

protected:
  void CriaDAONodos() override;
  void SetRegistroDAOCompartilhado(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, bool prCanceladas) override;

private:
  std::string FRotulo;
  bool FComParser;
};

// A layout manager that reads with the fake parser and writes through the base's own roads.
class TGerenteNFSeEstrada : public TImportacaoNFSeMGR {
  KVT_CLASS(TGerenteNFSeEstrada, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  bool Inicializa() override;
  // The layout road of the base, on a row the test fills in the import record dataset.
  void EscreveLinha(const std::function<void(TClientDataSet&)>& prPreenche);
  void SetCodIBGEEmpresa(int prIBGE) { FCodIBGE_Emp = prIBGE; }
  void SetTipoLanRegistro(int prTipo) { wTipoLanReg = prTipo; }
  void SetUFLocPrest(const std::string& prUF) { FUFLocPrest = prUF; }
  void SetUFTerceiro(const std::string& prUF) { wUFTerceiro = prUF; }
  void SetCNPJDoArquivo(const std::string& prCNPJ) { FCNPJEmp = prCNPJ; }
  void SetArquivoUnico(bool prValor) { FArquivoIndividual = prValor; }
  void FinalizaDados() { SetDadosFinais(); }
};

// Registers the double under the class name of the manager of a layout (nullptr: unregisters).
void RegistraGerente(const std::string& prClasse, const std::string& prRotulo, bool prComParser = true);
void RemoveGerente(const std::string& prClasse);
// Registers the manager that writes through the base's roads under the class name of a layout's.
void RegistraGerenteEstrada(const std::string& prClasse);

// Installs a recogniser: a file whose text holds a word of the table has its layout.
class TReconhecedorTeste {
public:
  explicit TReconhecedorTeste(std::vector<std::pair<std::string, TNFSeProvedores>> prPalavras);
  ~TReconhecedorTeste();

private:
  TProcessaNFSe::TReconhecedor FAnterior;
};

// The database of the tests: cities (São Paulo, Blumenau, Joinville...), a company 1 and a company
// 2 of prIBGE linked to layout prLayout from 202001, the service defaults of their plan, the
// provider participant and the nature of taken services.
void PreparaBancoNFSe(TConexaoBanco& prConexao, int prIBGE, int prLayout, bool prComPadroesServico = true);

// While it lives, the NFS-e review is confirmed without a screen, as the host's screen would confirm
// it; prAoAbrir, when given, sees the run's service entries manager as the review opens.
class TRevisaoNFSeSemTela {
public:
  explicit TRevisaoNFSeSemTela(std::function<void(TLancamentoServicoMGR&)> prAoAbrir = nullptr);
  ~TRevisaoNFSeSemTela();
  TRevisaoNFSeSemTela(const TRevisaoNFSeSemTela&) = delete;
  TRevisaoNFSeSemTela& operator=(const TRevisaoNFSeSemTela&) = delete;
  // The lines the confirmations kept back (none when every row was written).
  const std::vector<std::string>& Retidas() const { return FRetidas; }

private:
  std::vector<std::string> FRetidas;
};

// The files imported into company prEmp for March 2024 through the import front end, with its
// review, as the import screen runs them.
void ImportaNFSeMarcoPelaRevisao(int prEmp, const std::vector<std::string>& prArquivos);
// The same by any road of the front end: the screen's (prTela), the scheduler's (prAgendador), the
// worker's of client files (prTrabalhador: an unattended run), or none of them.
void ImportaNFSeMarco(int prEmp, const std::vector<std::string>& prArquivos, bool prTela, bool prAgendador = false,
                      bool prTrabalhador = false);

// The managers made while it lives stage their service entries in packets of prPacote notes (0:
// held in memory).
class TPacoteSessao {
public:
  explicit TPacoteSessao(int prPacote) : FAntes(TImportacaoNFSeMGR::SetPacoteServicosNaSessao(prPacote)) {}
  ~TPacoteSessao() { TImportacaoNFSeMGR::SetPacoteServicosNaSessao(FAntes); }
  TPacoteSessao(const TPacoteSessao&) = delete;
  TPacoteSessao& operator=(const TPacoteSessao&) = delete;

private:
  int FAntes;
};

}  // namespace escrita::teste
