#pragma once
// The DeSTDA declaration file in the SEDIF-SN layout, one company and one month: the company,
// responsible-partner, profile and accountant data given by the setters (block 0), the rate
// differential and anticipation on entries, the ICMS sharing of sales to final consumers and the
// ICMS-ST by state accumulated line by line (block G), closed by block 9. Lines open and close with a
// bar, amounts have a decimal comma; the file is Windows-1252 with CR LF. Instead of the file the
// same totals can fill the report datasets.

#include <memory>
#include <string>
#include <vector>

#include "export/destda/uUtilSpedUnificado.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {
class TClientDataSet;
}

namespace escrita::destda {

// The data of block 0 (registers 0000, 0005, 0030 and 0100) and the indicator of G020.
struct TCamposInformacoesEmpresa {
  std::string FNome_0000, FCNPJ_0000, FUF_0000, FIE_0000;
  int FCodCid_0000 = 0;
  std::string FIM_0000, FSuframa_0000;
  int FCodFinalidade_0000 = 0, FCodConteudo_0000 = 0;
  std::string FNomeFantasia_0000, FNIRE_0000;
  int FIndicadorConteudo_G020 = -1;
  std::string FNome_Resp_0005;
  int FCod_Assin_0005 = 0;
  std::string FCPF_Resp_0005, FCEP_0005, FEndereco_0005, FNum_0005, FCompl_0005, FBairro_0005, FCEP_CP_0005,
      FCP_0005, FFone_0005, FFax_0005, FEmail_0005;
  int FPRF_ISS_0030 = 0, FPRF_ICMS_0030 = 0, FPRF_RIDF_0030 = 0, FPRF_RUDF_0030 = 0, FPRF_LMC_0030 = 0,
      FPRF_RV_0030 = 0, FPRF_RI_0030 = 0, FIND_EC_0030 = 0, FIND_ISS_0030 = 0, FIND_RT_0030 = 0,
      FIND_ICMS_0030 = 0, FIND_ST_0030 = 0, FIND_AT_0030 = 0, FIND_IPI_0030 = 0, FIND_RI_0030 = 0;
  std::string FNome_0100, FCod_Assin_0100, FCNPJ_0100, FCPF_0100, FCRC_0100, FCEP_0100, FEndereco_0100,
      FNum_0100 = "0", FCompl_0100, FBairro_0100, FUF_0100;
  int FCod_Mun_0100 = 0;
  std::string FCEP_CP_0100, FCP_0100, FFone_0100, FFax_0100, FEmail_0100;
};

class TInformacoesEmpresa : public TComponent, public TCamposInformacoesEmpresa {
  KVT_CLASS(TInformacoesEmpresa, TComponent)

public:
  explicit TInformacoesEmpresa(TComponent* prOwner) : TComponent(prOwner) { pClear(); }
  // Every text empty, every number 0, the G020 indicator -1 (not given), the accountant's number "0".
  void pClear() { static_cast<TCamposInformacoesEmpresa&>(*this) = TCamposInformacoesEmpresa{}; }
};

// How an entry's amount enters G605: a rate differential (situation by CFOP), an anticipation
// without ST (3) or with ST (2).
enum TTipoAntecipacaoG605 : int { tdgSemAntecipacao, tdgAntecipacaoSemST, tdgAntecipacaoComST };

struct TRegistroG605 {
  int FInd_Sit = 0;
  Currency FVl_Tot_Antc_NF, FVl_Tot_Da_Antc;
};
struct TRegistroG615 {
  std::string FUF;
  Currency FVl_Tot_ST_UF_NF, FVl_Tot_ST_UF_DEC;
};
struct TRegistroG625 {
  std::string FUF;
  int FInd_TP_ST = 0;
  Currency FVL_Tot_ST_NF;
  bool FEmissaoPropria = true;
  bool FSaida = true;
  std::string Chave() const;
};

class TExportSEDIF_SN : public TComponent {
  KVT_CLASS(TExportSEDIF_SN, TComponent)

public:
  explicit TExportSEDIF_SN(TComponent* prOwner);
  ~TExportSEDIF_SN() override;

  // The period's first and last day, YYYYMMDD.
  void pSetaData(const std::string& prDataIni, const std::string& prDataFim);

  // Stores the company (0000); a city code that is not of seven digits adds a message.
  void pSetaInformacoesEmpresa(const std::string& prNome_0000, const std::string& prNomeFantasia_0000,
                               const std::string& prCNPF_0000, const std::string& prUF_0000,
                               const std::string& prIE_0000, int prCodCid_0000, const std::string& prIM_0000,
                               const std::string& prSuframa_0000, int prCodFinalidade_0000, int prCodConteudo_0000,
                               const std::string& prNIRE_0000, int prIndicadorConteudo_G020);
  // Stores the responsible partner (0005); a qualification outside the layout's list adds a message.
  void pSetaInformacoesSocioResponsavel(const std::string& prNome_Resp_0005, int prCod_Assin_0005,
                                        const std::string& prCPF_Resp_0005, const std::string& prCEP_0005,
                                        const std::string& prEndereco_0005, const std::string& prNum_0005,
                                        const std::string& prCompl_0005, const std::string& prBairro_0005,
                                        const std::string& prCEP_CP_0005, const std::string& prCP_0005,
                                        const std::string& prFone_0005, const std::string& prFax_0005,
                                        const std::string& prEmail_0005);
  // Stores the fifteen profile values (0030), unchanged.
  void pSetaInformacoesPerfilContribuinte(int prPRF_ISS_0030, int prPRF_ICMS_0030, int prPRF_RIDF_0030,
                                          int prPRF_RUDF_0030, int prPRF_LMC_0030, int prPRF_RV_0030,
                                          int prPRF_RI_0030, int prIND_EC_0030, int prIND_ISS_0030,
                                          int prIND_RT_0030, int prIND_ICMS_0030, int prIND_ST_0030,
                                          int prIND_AT_0030, int prIND_IPI_0030, int prIND_RI_0030);
  // Stores the accountant (0100); a qualification outside the list or a city code that is not of
  // seven digits adds a message.
  void pSetaInformacoesContabilista(const std::string& prNome_0100, const std::string& prCod_Assin_0100,
                                    const std::string& prCNPJ_0100, const std::string& prCPF_0100,
                                    const std::string& prCRC_0100, const std::string& prCEP_0100,
                                    const std::string& prEndereco_0100, const std::string& prNum_0100,
                                    const std::string& prCompl_0100, const std::string& prBairro_0100,
                                    const std::string& prUF_0100, int prCod_Mun_0100,
                                    const std::string& prCEP_CP_0100, const std::string& prCP_0100,
                                    const std::string& prFone_0100, const std::string& prFax_0100,
                                    const std::string& prEmail_0100);
  // A state where the company is a registered ST substitute (0002, and the states of G625).
  void pAdicionaContribuinteSubstituto(const std::string& prUF, const std::string& prIE);
  bool fUF_tem_IEST(const std::string& prUF) const;
  bool fPossui_UF_IEST() const { return !FListaEstadosUF.empty(); }

  // The content indicator chosen (the index of the screen's list), of this writer and its counter.
  void SetIndConteudo(int prValor) { FIndConteudo = prValor; }
  int GetIndConteudo() const { return FIndConteudo; }
  void SetIndecadorConteudoBloco9(int prValor) { FTotaisReg.SetIndConteudo(prValor); }

  // ---- block G amounts
  void pAdicionaDadosG605(const std::string& prCFOP, TTipoAntecipacaoG605 prDiferencial, Currency prVl_Tot_Antc_NF);
  void pAdicionaDadosG605Vazio();
  void pAdicionaDadosG615(const std::string& prUF, Currency prVl_Tot_ST_UF_NF);
  void pAdicionaDadosG625(const std::string& prUF, const std::string& prCST, const std::string& prCFOP,
                          Currency prVl_Tot_ST_NF, bool prEmissaoPropria, Currency prVlrIcmsRet,
                          Currency prVlrIcmsNRet, int prIVA);
  void pAdicionaDadosG625Vazio(const std::string& prUF, int prIVA);
  int CountG605() const { return static_cast<int>(FListaRegistrosG605.size()); }
  bool GetTeveMovimentacao() const { return FTeveMovimentacao; }

  // The file's lines (blocks 0, G and 9) as they are saved.
  std::vector<std::string> fMontaArquivo();
  // Assembles the file and saves it whole under prCaminho (Windows-1252, CR LF); a file that cannot be
  // written raises EFCreateError.
  bool fSalvaArquivo(const std::string& prCaminho);
  // The totals into the report datasets instead of the file.
  bool fSalvaReport(int prCodEmp, TClientDataSet* prCdsEmpresa, TClientDataSet* prCdsDIFAEntrada,
                    TClientDataSet* prCdsPartilhaICMS, TClientDataSet* prCdsICMSST, TClientDataSet* prCdsICMSST_UF,
                    int prSistema);

  // Validation messages: register + ";A;" + key + ";" + text.
  const std::vector<std::string>& Mensagens() const { return FMensagensInconsistencias; }
  // Empties the lines, accumulators and messages; prLimparEmpresa: the company data too.
  void pClear(bool prLimparEmpresa);

  TInformacoesEmpresa* GetInformacoesEmpresa() const { return FInformacoesEmpresa; }

private:
  void AddLinha(std::vector<std::string>& prLista, const std::string& prRegistro,
                const std::vector<std::string>& prCampos);
  void MontaBloco0();
  void MontaBlocoG();

  TInformacoesEmpresa* FInformacoesEmpresa = nullptr;  // owned (a component of the writer)
  TBloco9 FTotaisReg{tsFiscal};
  bool FTeveMovimentacao = false;
  std::vector<std::string> FArquivo, FBloco0, FBlocoG;
  std::string FDataIni, FDataFim;
  std::vector<std::string> FListaContribuintesSubstitutos;
  std::vector<std::string> FListaEstadosUF;  // sorted
  std::vector<TRegistroG605> FListaRegistrosG605;
  std::vector<TRegistroG615> FListaRegistrosG615;
  std::vector<TRegistroG625> FListaRegistrosG625;
  std::vector<std::string> FMensagensInconsistencias;
  int FIndConteudo = 0;
};

}  // namespace escrita::destda
