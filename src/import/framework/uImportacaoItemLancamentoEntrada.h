#pragma once
// The entry item writer of imports: the fiscal item lines of imported incoming entries
// (OKA_EMP_TMOVENTITENS). On top of the goods item writer it writes the values only entries
// carry (entry type, ICMS withheld by the supplier, withholding type, rate differential, ST not
// taxed), runs the plans and adjustments of an entry line in their order and posts it, turns the
// ST of tax-substitution natures into withheld ICMS (with the MG MVA row), writes the MG DAPI rows,
// recomputes the MG rate differential at the end of the import and tells return natures apart.

#include <memory>
#include <string>

#include "core/uYKTypes.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TImportacaoMVA;
class TStringList;
class TEdit_Codigo_Search_KVT;

class TImportacaoItemLancamentoEntrada : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TImportacaoItemLancamentoEntrada, TImportacaoItemLancamentoEntSai)

public:
  explicit TImportacaoItemLancamentoEntrada(TComponent* prOwner);
  ~TImportacaoItemLancamentoEntrada() override;

  void InicializaVariaveis() override;
  // Writes the record onto its line and posts it; nothing for an entry that existed before the
  // import and is not verified again.
  void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano) override;
  // Once per company after its documents: the MG rate-differential recalculation and the
  // cost-centre consultation log of entries.
  void SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog = std::string());
  // The MG rate differential of the import: every rate-differential row of the line manager gets
  // its adjusted base and difference and, unless the company says not, its automatic C197
  // ("MG70000001", type 142). Nothing for a company of another state.
  void AjustaValoresDiferencialAliquota(int prCodEmp);
  // Writes the MVA row of the line (also called by importers after setting BaseSTRetido).
  void LancarMVA(bool prSetRegistro, bool prRegEsp);
  // Whether the nature is a return: its CFOP among the fixed return CFOPs, or, for an MG company,
  // among the DAPI return natures of entries.
  bool getNaturezaDevolucao(int prCodNat, int prCodEmp);

  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) override;
  void AplicaAcoesCFOP() override;
  void AplicaAcoesCAT() override;
  void AplicaAcoes() override;
  void DestacaValoresST() override;
  void SetAjusteIsentasOutras() override;
  void SetAjusteValoresICMS_SN() override;
  Currency getVlrSTRet() override;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(false, false); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(false, false); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(false, false); }

  void SetTipoLanEntLay(const std::string& v) { FTipoLanEntLay = v; }
  void SetICMSRetEntLay(Currency v) { FICMSRetEntLay = v; }
  void SetTipoRetEntLay(int v) { FTipoRetEntLay = v; }
  void SetDifAliqEntLay(const Variant& v) { FDifAliqEntLay = v; }
  void SetValNTribSTLay(Currency v) { FValNTribSTLay = v; }
  Currency GetICMSRetEntLay() const { return FICMSRetEntLay; }
  Currency GetValNTribSTLay() const { return FValNTribSTLay; }
  bool GetLancDadosMVA() const { return FLancDadosMVA; }
  void SetLancDadosMVA(bool v) { FLancDadosMVA = v; }
  bool GetMVARetido() const { return FMVARetido; }
  void SetMVARetido(bool v) { FMVARetido = v; }
  Currency GetBaseSTRetido() const { return FBaseSTRetido; }
  void SetBaseSTRetido(Currency v) { FBaseSTRetido = v; }

private:
  void CriaDAOMVA();
  void setDadosMVA(bool prSetRegistro, bool prRegEsp);
  bool NaturezaComSubstituicao(int prCodNat);

  std::string FTipoLanEntLay = "#";
  Currency FICMSRetEntLay = Currency(-1);
  int FTipoRetEntLay = 2;
  Variant FDifAliqEntLay;
  Currency FValNTribSTLay = Currency(-1);
  std::unique_ptr<TImportacaoMVA> FImpMVA;
  bool FLancDadosMVA = false, FMVARetido = false;
  Currency FBaseSTRetido;
  std::unique_ptr<TStringList> FNaturezasDevolucao;
};

}  // namespace escrita
