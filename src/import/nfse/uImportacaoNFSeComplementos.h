#pragma once
// NFS-e layout managers that read through their parser, as the thin ones, and add a complement row
// per written service entry: Thema (ISS code 19, the document type of OKA_EMP_TMOVSERTHEMA),
// Florianópolis (own layout of IBGE 4205407: CST, CFPS and ISS indicator in OKA_EMP_TMOVSERINDISS,
// the invoice booklet, the items' CNAE, foreign participants without document) with its indicator
// frame, and DSF (ISS code 24: taxation, operation and kind of payment in OKA_EMP_TMOVSERCAMPINAS).
// Each complement row follows its entry through review, key exchange and confirmation as a child
// of the entries.

#include <string>

#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/vcl/Forms.h"

namespace escrita {

class TRadioGroup_Padrao_KVT;
class TOKA_EMP_TMOVSERTHEMAMGR;
class TOKA_EMP_TMOVSERINDISSMGR;
class TOKA_EMP_TMOVSERDSFNETMGR;
class TOKA_EMP_TMOVTALONSERMGR;
class TSQLMGR;
class TLabel;
class TComboBox;

// The message of a file (or captured document) whose layout's reader is not part of this version.
std::string MensagemLeiauteSemLeitor(bool prCaptura, const std::string& prArquivo);

class TImportacaoNFSeThemaDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeThemaDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  ~TImportacaoNFSeThemaDBMgr() override;
  // With the Thema parser (created by name, keeping the notes' own numbers).
  static TImportacaoNFSeThemaDBMgr* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // Item 0 the issue date, 1 the competence (without a control: the issue date).
  void SetDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissaoPela = prGrupo; }
  TRadioGroup_Padrao_KVT* GetDtEmissaoPela() const { return FDtEmissaoPela; }
  TOKA_EMP_TMOVSERTHEMAMGR* GetDadosISSThema() const { return FDadosISSThema; }

  // Accepts the file without a check (the own-reading path).
  void ValidaArquivo(const std::string& prArquivo) override;
  std::string GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& prCabecalho) override;

protected:
  // One row per entry: the entry's row found by company and key, or appended; document type 1.
  void SetDadosISS() override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;
  int GetTipoISS() override { return 19; }

private:
  TRadioGroup_Padrao_KVT* FDtEmissaoPela = nullptr;  // the front end's, not owned
  TOKA_EMP_TMOVSERTHEMAMGR* FDadosISSThema = nullptr;  // owned
  bool FSemLeitor = false;
};

class TImportNFSeFlorianopolis : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportNFSeFlorianopolis, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  ~TImportNFSeFlorianopolis() override;
  // With the Florianópolis parser (by name), its complement manager and the CST and CFPS registries.
  static TImportNFSeFlorianopolis* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The indicator combo's item: 0 "1 - PJ", 1 "2 - ST", 2 "3 - Ajustes".
  void SetIndicadorISS(int prIndicador) { FIndicadorISS = prIndicador; }
  int GetIndicadorISS() const { return FIndicadorISS; }
  TOKA_EMP_TMOVSERINDISSMGR* GetDadosIndISS() const { return FOKA_EMP_TMOVSERINDISS; }
  // The CFPS as the registry is sought: its first character, a point, its characters 2 to 5.
  static std::string CodigoCFPS(const std::string& prCFPS);

  void ValidaArquivo(const std::string& prArquivo) override;
  // No nature of the layout's own.
  std::string GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& /*prCabecalho*/) override { return {}; }

protected:
  // One complement row per entry (the first note of an entry gives it).
  void SetDadosISS() override;
  // Keeps the note; the entry's booklet by company, last number, species and series.
  void SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) override;
  // The item's CNAE is the note's activity.
  void SetDadosEspecificosLayoutNFSeItens(TNF_SERV& prNota) override;
  // A person the shared handling refused whose country code is a registered country other than 30
  // is registered without document.
  void SetParticipanteCompartilhadoAux(bool& prValido, std::string& prDocumento, TListaPessoasNFSe& prPessoas,
                                       int prIndice) override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;

private:
  // The registry id (BDID) of a code, by its text or, when the registry keeps numbers, its digits;
  // Null when absent.
  static Variant IdRegistro(TSQLMGR* prRegistro, const char* prCampo, const std::string& prCodigo);

  TOKA_EMP_TMOVSERINDISSMGR* FOKA_EMP_TMOVSERINDISS = nullptr;  // owned
  TSQLMGR* FOKA_BASE_TCST = nullptr;                            // owned
  TSQLMGR* FOKA_BASE_TCFPS = nullptr;                           // owned
  TOKA_EMP_TMOVTALONSERMGR* FTalonario = nullptr;               // owned
  TNF_SERV FNFSe;
  int FChaveAnt = 0;
  int FIndicadorISS = 0;
  bool FSemLeitor = false;
};

// The frame of the ISS indicator of Florianópolis ("Indicador:" and its combo), placed by the host.
class TfrmDadosFlorianopolis : public TFrame {
  KVT_CLASS(TfrmDadosFlorianopolis, TFrame)

public:
  explicit TfrmDadosFlorianopolis(TComponent* prOwner);
  TLabel* lbIndicadorISS = nullptr;
  TComboBox* cbIndicadorISS = nullptr;
};

class TImportacaoNFSeDSFNETDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeDSFNETDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  ~TImportacaoNFSeDSFNETDBMgr() override;
  // With the DSF parser (by name) and the taxation and operation tables, read once.
  static TImportacaoNFSeDSFNETDBMgr* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  TOKA_EMP_TMOVSERDSFNETMGR* GetISSDSFNet() const { return FISSDSFNet; }
  // The kind of payment: "A" in any case 0, anything else 1.
  static int TipoRecolhimento(const std::string& prTexto);

  // Marks the file ready without a check (the own-reading path).
  void ValidaArquivo(const std::string& prArquivo) override;
  std::string GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& /*prCabecalho*/) override { return {}; }

protected:
  // One row per written entry: the codes found in the tables (a code they lack leaves its column
  // empty) and the kind of payment.
  void SetDadosISS() override;
  void SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) override;
  // The parser gets the company's municipal registration.
  void InicializaObjNFSeImport() override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;

private:
  TOKA_EMP_TMOVSERDSFNETMGR* FISSDSFNet = nullptr;  // owned
  TSQLMGR* FTabTribCam = nullptr;                   // owned
  TSQLMGR* FTabOpeCam = nullptr;                    // owned
  std::string FOperacaoNF, FTributacao, FTipoRecolhimento;
  bool FSemLeitor = false;
};

// Registers the three managers and the frame by name.
void RegistraGerentesNFSeComplementos();

}  // namespace escrita
