#pragma once
// Writers of the transport complement of imported entries and exits: who carried the goods, in
// which vehicles (up to three plates with their states), with which freight and transport mode,
// and for entries which participants sent and received them. One writer per side lives for a whole
// NF-e import; for each note it is reset, filled value by value and asked to write: it registers
// the carrier and the company as participants when needed, resolves the participant codes, formats
// the plates and writes one complement row per entry (a row already there is never changed). It
// owns none of the managers it is handed.

#include <map>
#include <string>

#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TImportacaoCadTerceiros;
class TCidadeMGR;
class TEmpresasMGR;

// The registered city and state of a carrier (entry of the writer's cache).
class TDadosParticipantes : public TObject {
public:
  std::string NomeCid;
  std::string SiglaUF;
};

class TImportacaoGRFPadrao : public TObject {
public:
  explicit TImportacaoGRFPadrao(TComponent* prOwner = nullptr);
  ~TImportacaoGRFPadrao() override;

  void InicializaVariaveis();
  // Whether the row is due: a carrier identified (foreign with a name, or a document) and a plate.
  bool GravaRegistro() const;
  virtual void SetTerceirosEntSai(int prIndAggragate);
  virtual void SetRegistro();
  void CadastraTerceiros();
  // The carrier's registered city name ("BDNOMCID") or state ("BDSIGLAUF"), cached per document and
  // registration; empty for any other column.
  std::string GetTerCadastro(const std::string& prCampo);
  // "ABC1234" -> "ABC-1234", "ABC1D23" -> "ABC-1D23"; anything else the empty mask "   -    ".
  static std::string getMascaraPlaca(const std::string& prPlaca);

  void SetCODEMPLay(int v) { FCODEMPLay = v; }
  void SetCHAVELay(int v) { FCHAVELay = v; }
  void SetMODFRETELay(int v) { FMODFRETELay = v; }
  void SetMODTRANSLay(int v) { FMODTRANSLay = v; }
  void SetPLACA1Lay(const std::string& v) { FPLACA1Lay = v; }
  void SetPLACA2Lay(const std::string& v) { FPLACA2Lay = v; }
  void SetPLACA3Lay(const std::string& v) { FPLACA3Lay = v; }
  void SetUF1Lay(const std::string& v) { FUF1Lay = v; }
  void SetUF2Lay(const std::string& v) { FUF2Lay = v; }
  void SetUF3Lay(const std::string& v) { FUF3Lay = v; }
  void SetCPFCNPJArqLay(const std::string& v) { FCPFCNPJArqLay = v; }
  void SetNomeTerArqLay(const std::string& v) { FNomeTerArqLay = v; }
  void SetIETerArqLay(const std::string& v) { FIETerArqLay = v; }
  void SetEnderecoTerArqLay(const std::string& v) { FEnderecoTerArqLay = v; }
  void SetCidadeTerArqLay(const std::string& v) { FCidadeTerArqLay = v; }
  void SetUFArqLay(const std::string& v) { FUFArqLay = v; }
  void SetCNPJEmpLay(const std::string& v) { FCNPJEmpLay = v; }
  void SetIEEmpLay(const std::string& v) { FIEEmpLay = v; }
  void SetCPFCNPJENTSAILay(const std::string& v) { FCPFCNPJENTSAILay = v; }
  void SetIETerENTSAILay(const std::string& v) { FIETerENTSAILay = v; }
  void SetCODTERENTSAILay(int v) { FCODTERENTSAILay = v; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  void SetCODTERENTLay(int v) { FCODTERENTLay = v; }
  void SetCODTERSAILay(int v) { FCODTERSAILay = v; }
  void SetCODTERTRANSLay(int v) { FCODTERTRANSLay = v; }
  void SetDAOGRFLancamento(TDAOFactory* v) { FDAOGRFLancamento = v; }
  void SetDAOImpTerceiro(TImportacaoCadTerceiros* v) { FDAOImpTerceiro = v; }
  void SetDAOCidade(TCidadeMGR* v) { FDAOCidade = v; }
  void SetDaoEmpresas(TDAOFactory* v) { FDaoEmpresas = v; }

  const std::string& PLACA1Lay() const { return FPLACA1Lay; }
  const std::string& CPFCNPJArqLay() const { return FCPFCNPJArqLay; }
  TDAOFactory* DAOGRFLancamento() const { return FDAOGRFLancamento; }

protected:
  // The carrier's document with its mask.
  std::string DocTransportador() const;
  // The carrier's registration as registered ("ISENTO" when none or without a state).
  std::string IETransportador() const;
  std::string GetCidadeDaoTer();
  // The per-reference manager of the participant registry and the registry.
  TDAOFactory* Registro() const;
  TDAOFactory* RegistroRef() const;
  // Writes the three columns of a participant from a manager row (code, name, flag 1).
  void EscreveParticipante(TDAOFactory* prOrigem, const char* prCodigo, const char* prNome, const char* prAlt);
  // The participant of a column and value through the database lookup, written when found.
  void ParticipantePorDoc(const std::string& prCampo, const std::string& prValor, const char* prCodigo,
                          const char* prNome, const char* prAlt);
  void Escreve(const char* prCampo, const std::string& prValor);

  int FCODEMPLay = 0, FCHAVELay = 0, FMODFRETELay = 0, FMODTRANSLay = 0;
  std::string FPLACA1Lay, FPLACA2Lay, FPLACA3Lay, FUF1Lay, FUF2Lay, FUF3Lay;
  std::string FCPFCNPJArqLay, FNomeTerArqLay, FUFArqLay, FIETerArqLay, FEnderecoTerArqLay, FCidadeTerArqLay;
  std::string FCNPJEmpLay, FIEEmpLay, FCPFCNPJENTSAILay, FIETerENTSAILay;
  int FCODTERENTSAILay = 0, FCodTipoLay = 0, FCODTERENTLay = 0, FCODTERSAILay = 0, FCODTERTRANSLay = 0;

  TDAOFactory* FDAOGRFLancamento = nullptr;
  TImportacaoCadTerceiros* FDAOImpTerceiro = nullptr;
  TCidadeMGR* FDAOCidade = nullptr;
  TDAOFactory* FDaoEmpresas = nullptr;
  std::map<std::string, TDadosParticipantes> FListaCidTerCad;
};

class TImportacaoGRFEntrada : public TImportacaoGRFPadrao {
public:
  using TImportacaoGRFPadrao::TImportacaoGRFPadrao;
  // The carrier, then the receiver (the company) and the sender (the note's participant).
  void SetTerceirosEntSai(int prIndAggragate) override;
};

class TImportacaoGRFSaida : public TImportacaoGRFPadrao {
public:
  using TImportacaoGRFPadrao::TImportacaoGRFPadrao;
};

}  // namespace escrita
