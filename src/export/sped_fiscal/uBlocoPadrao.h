#pragma once
// What every block writer of the EFD ICMS/IPI file shares: the register counter that block 9 lists,
// and the writer base with the line under construction, the opening and closing rule of a block
// and the field routines (pipes out of texts, the participant code of the file, IE clean-ups).
//
// Lines are built and counted by the line base of the official files (core/uLinhaArquivoOficial.h):
// every line put into the file is counted once under the register it is added as.

#include <string>
#include <string_view>
#include <vector>

#include "core/uLinhaArquivoOficial.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TDAOFactory;
class TSQLMGR;
class TInconsistencias_KVT;
class TStringListWriter;
class TDaoAgregadoSped;
class TGuardaCodigos;

// Lines of the file by register code (the shared counter of the official files), owned by the
// export container and handed to every block writer; block 9 lists it in the order of the codes.
class TContaReg : public TComponent, public arquivo::TContagemRegistros {
  KVT_CLASS(TContaReg, TComponent)

public:
  explicit TContaReg(TComponent* AOwner) : TComponent(AOwner) {}

  void SetSomaReg(const std::string& REG, int prQtd) { Soma(REG, prQtd); }
  int GetQtdeReg(const std::string& prReg) const { return Quantidade(prReg); }
  int GetQtdeTotal() const { return Total(); }
};

class TBlocoPadrao : public TComponent {
  KVT_CLASS(TBlocoPadrao, TComponent)

public:
  // The shared counter and code keeper are handed (not owned); the validate option of the run is
  // known from creation.
  TBlocoPadrao(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);
  ~TBlocoPadrao() override;

  // ---- properties
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  void SetInconsistencia(TInconsistencias_KVT* prInconsistencia) { FInconsistencia = prInconsistencia; }
  bool GetMovIPI() const { return FMovIPI; }
  void SetMovIPI(bool prMovIPI) { FMovIPI = prMovIPI; }
  int GetPeriodoIPI() const { return FPeriodoIPI; }
  void SetPeriodoIPI(int prPeriodoIPI) { FPeriodoIPI = prPeriodoIPI; }
  // Participant-code mode of the file: 0 participant code, 1 CNPJ/CPF and IE, 3 the participant's
  // code linked to the company, anything else (2, -1) CNPJ/CPF.
  int GetTipoExpCodPart() const { return FTipoExpCodPart; }
  void SetTipoExpCodPart(int prTipo) { FTipoExpCodPart = prTipo; }
  bool GetValidarExportacao() const { return FValidarExportacao; }
  void SetValidarExportacao(bool prValidar) { FValidarExportacao = prValidar; }
  // The pass being written (tmEntradas or tmSaidas), set by the driver.
  TTipoMovimento GetMOV() const { return FMOV; }
  void SetMOV(TTipoMovimento prMov) { FMOV = prMov; }
  // The data aggregate of the company (handed by the writer's first call that receives it).
  TDaoAgregadoSped* GetDaoPrivado() const { return FDaoPrivado; }
  void SetDaoPrivado(TDaoAgregadoSped* prDao) { FDaoPrivado = prDao; }
  // Whether the writer's opening register (X001) was written.
  bool GetReader() const { return FReader; }
  TContaReg* GetContaReg() const { return FContaReg; }
  TGuardaCodigos* GetGuardaCodigos() const { return FGuardaCodigos; }

  // ---- field routines
  // The text with every pipe removed (or turned into "±" for register 0450), cut to its first 255
  // characters, then trimmed.
  static std::string SetTiraPaip(const std::string& prStr, bool pr0450 = false);
  // The participant code written in the file for the current row of prDataSet, by the mode (see
  // GetTipoExpCodPart); an empty result gives the row's bdcodter. Mode 3 with a blank linked code
  // under the validate option adds a message. A dataset without the columns the mode reads is a
  // fault of the calling writer and raises.
  std::string getCodParticipanteExp(TDAOFactory& prDataSet, const std::string& prCampoCGC,
                                     const std::string& prCampoIE);
  // Empty when the text is one digit repeated over its whole length (fourteen zeros ...), else the
  // text trimmed.
  static std::string fRetornaCPF_CNPJ_Branco(const std::string& prCPF_CNPJ);
  // Empty when the upper-cased text contains "ISENTO" or "ISENTA", else the text.
  static std::string SetIEIsentaParaVazio(const std::string& prIE);
  // The text without its first two characters when they are "00".
  static std::string TrataIEMT(const std::string& prIE);
  // Process numbers: up to December 2022 the first 15 characters, trimmed; unchanged from 2023.
  std::string VerificaRefNumProc(const std::string& prStr) const;

  // String list to string list (sorted first when prSort), line by line in order.
  static void SetStringList(TStringList& prOrigem, TStrings& prDestino, bool prSort);
  // Writer to writer: the target appends every line of the source.
  static void SetStringList(const TStringListWriter& prOrigem, TStringListWriter& prDestino);
  // String list to writer (sorted first when prSort): each line converted to the writer's code page.
  static void SetStringList(TStringList& prOrigem, TStringListWriter& prDestino, bool prSort);

  // The company prefix of message headings ("Empresa 7 - " when several companies run; empty
  // without aggregate).
  std::string PrefixoEmpresa() const;

protected:
  // Builds the line of the register from its table and its values (one per field), adds it to the
  // list and counts it under the register.
  void AddLinha(TStrings& prLista, const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores) {
    AddLinhaPronta(prLista, prReg.Codigo, arquivo::Linha(prReg, prValores));
  }
  void AddLinha(TStrings& prLista, const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores) {
    AddLinhaPronta(prLista, prReg.Codigo, arquivo::Linha(prReg, prValores));
  }
  void AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prReg,
                std::initializer_list<arquivo::TValorCampo> prValores);
  void AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prReg,
                const std::vector<arquivo::TValorCampo>& prValores);
  // Adds a line already built of register prReg and counts it under prReg.
  void AddLinhaPronta(TStrings& prLista, std::string_view prReg, const std::string& prLinha);
  void AddLinhaPronta(TStringListWriter& prLista, std::string_view prReg, const std::string& prLinha);
  // The opening line of a block, indicator "0" when the block has data.
  static std::string LinhaAbertura(const std::string& prReg, bool prTemDados) {
    return arquivo::LinhaAbertura(prReg, prTemDados);
  }
  // The closing line of a block (X990): the lines counted under the block's registers, and itself.
  std::string LinhaEncerramento(const std::string& prReg) const {
    return arquivo::LinhaQuantidade(prReg, (FContaReg ? FContaReg->DoBloco(prReg[0]) : 0) + 1);
  }

  TDaoAgregadoSped* FDaoPrivado = nullptr;  // handed
  TContaReg* FContaReg = nullptr;           // handed (owned by the container)
  TGuardaCodigos* FGuardaCodigos = nullptr; // handed
  TTipoMovimento FMOV = tmEntradas;
  std::string FSQL;
  std::string FWhere;
  std::string FSTR;
  bool FMovIPI = false;
  int FPeriodoIPI = 0;
  bool FReader = false;
  TInconsistencias_KVT* FInconsistencia = nullptr;  // handed
  int FTipoExpCodPart = 0;
  TSQLMGR* FDaoTerceiros = nullptr;  // owned when set
  bool FValidarExportacao = false;
};

}  // namespace escrita
