#include "export/destda/uExportSEDIF_SN.h"

#include <algorithm>
#include <ostream>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::destda {

namespace uExportSEDIF_SN_ {

// The qualifications the layout accepts for the responsible partner and the accountant.
constexpr int cQualificacoes[] = {203, 204, 205, 206, 207, 220, 222, 223, 226, 309, 312, 313, 315, 801, 900, 999};

bool QualificacaoValida(int prCodigo) {
  return std::find(std::begin(cQualificacoes), std::end(cQualificacoes), prCodigo) != std::end(cQualificacoes);
}

bool CodigoIBGEValido(int prCodigo) { return prCodigo >= 1000000 && prCodigo <= 9999999; }

// Two decimals with a decimal comma, no grouping ("0,00" for zero).
std::string Valor(Currency prValor) { return FormatFloat("0.00", prValor); }

// DDMMYYYY from YYYYMMDD.
std::string DataDDMMAAAA(const std::string& prData) {
  if (prData.size() != 8) return prData;
  return prData.substr(6, 2) + prData.substr(4, 2) + prData.substr(0, 4);
}

// A phone of more than seven characters as its digits; a shorter one is left out.
std::string fAjusteFone(const std::string& prFone) {
  return prFone.size() > 7 ? TString_KVT::GetRetornaSoNumeros(prFone) : std::string();
}

// The CRC without signs; over ten characters, the ten that follow the first.
std::string CRC(const std::string& prCRC) {
  std::string w = TString_KVT::GetTiraTodosSinais(prCRC);
  if (w.size() > 10) w = w.substr(1, 10);
  return w;
}

// The first four digits of a CFOP or nature code ("2.556.01" gives "2556").
std::string CFOP4(const std::string& prCFOP) { return TString_KVT::GetRetornaSoNumeros(prCFOP).substr(0, 4); }

bool Em(const std::string& prValor, std::initializer_list<const char*> prLista) {
  for (const char* c : prLista)
    if (prValor == c) return true;
  return false;
}

}  // namespace uExportSEDIF_SN_

std::string TRegistroG625::Chave() const {
  return FUF + "|" + IntToStr(FInd_TP_ST) + "|" + (FEmissaoPropria ? "-1" : "0");
}

TExportSEDIF_SN::TExportSEDIF_SN(TComponent* prOwner) : TComponent(prOwner) {
  FInformacoesEmpresa = new TInformacoesEmpresa(this);
}

TExportSEDIF_SN::~TExportSEDIF_SN() = default;

void TExportSEDIF_SN::pSetaData(const std::string& prDataIni, const std::string& prDataFim) {
  FDataIni = prDataIni;
  FDataFim = prDataFim;
}

// ---- company data

void TExportSEDIF_SN::pSetaInformacoesEmpresa(const std::string& prNome_0000, const std::string& prNomeFantasia_0000,
                                              const std::string& prCNPF_0000, const std::string& prUF_0000,
                                              const std::string& prIE_0000, int prCodCid_0000,
                                              const std::string& prIM_0000, const std::string& prSuframa_0000,
                                              int prCodFinalidade_0000, int prCodConteudo_0000,
                                              const std::string& prNIRE_0000, int prIndicadorConteudo_G020) {
  using namespace uExportSEDIF_SN_;
  TInformacoesEmpresa& e = *FInformacoesEmpresa;
  e.FNome_0000 = prNome_0000;
  e.FNomeFantasia_0000 = prNomeFantasia_0000;
  e.FCNPJ_0000 = prCNPF_0000;
  e.FUF_0000 = prUF_0000;
  e.FIE_0000 = prIE_0000;
  e.FCodCid_0000 = prCodCid_0000;
  e.FIM_0000 = prIM_0000;
  e.FSuframa_0000 = prSuframa_0000;
  e.FCodFinalidade_0000 = prCodFinalidade_0000;
  e.FCodConteudo_0000 = prCodConteudo_0000;
  e.FNIRE_0000 = prNIRE_0000;
  e.FIndicadorConteudo_G020 = prIndicadorConteudo_G020;
  if (!CodigoIBGEValido(prCodCid_0000))
    FMensagensInconsistencias.push_back("0000;A;" + prCNPF_0000 + ";" + "Código do IBGE incorreto ou faltante.");
}

void TExportSEDIF_SN::pSetaInformacoesSocioResponsavel(
    const std::string& prNome_Resp_0005, int prCod_Assin_0005, const std::string& prCPF_Resp_0005,
    const std::string& prCEP_0005, const std::string& prEndereco_0005, const std::string& prNum_0005,
    const std::string& prCompl_0005, const std::string& prBairro_0005, const std::string& prCEP_CP_0005,
    const std::string& prCP_0005, const std::string& prFone_0005, const std::string& prFax_0005,
    const std::string& prEmail_0005) {
  using namespace uExportSEDIF_SN_;
  TInformacoesEmpresa& e = *FInformacoesEmpresa;
  e.FNome_Resp_0005 = prNome_Resp_0005;
  e.FCod_Assin_0005 = prCod_Assin_0005;
  e.FCPF_Resp_0005 = prCPF_Resp_0005;
  e.FCEP_0005 = prCEP_0005;
  e.FEndereco_0005 = prEndereco_0005;
  e.FNum_0005 = prNum_0005;
  e.FCompl_0005 = prCompl_0005;
  e.FBairro_0005 = prBairro_0005;
  e.FCEP_CP_0005 = prCEP_CP_0005;
  e.FCP_0005 = prCP_0005;
  e.FFone_0005 = prFone_0005;
  e.FFax_0005 = prFax_0005;
  e.FEmail_0005 = prEmail_0005;
  if (!QualificacaoValida(prCod_Assin_0005))
    FMensagensInconsistencias.push_back("0005;A;" + prCPF_Resp_0005 + ";" +
                                        "Campo qualificação da DeSTDA não esta preenchido.");
}

void TExportSEDIF_SN::pSetaInformacoesPerfilContribuinte(int prPRF_ISS_0030, int prPRF_ICMS_0030, int prPRF_RIDF_0030,
                                                         int prPRF_RUDF_0030, int prPRF_LMC_0030, int prPRF_RV_0030,
                                                         int prPRF_RI_0030, int prIND_EC_0030, int prIND_ISS_0030,
                                                         int prIND_RT_0030, int prIND_ICMS_0030, int prIND_ST_0030,
                                                         int prIND_AT_0030, int prIND_IPI_0030, int prIND_RI_0030) {
  TInformacoesEmpresa& e = *FInformacoesEmpresa;
  e.FPRF_ISS_0030 = prPRF_ISS_0030;
  e.FPRF_ICMS_0030 = prPRF_ICMS_0030;
  e.FPRF_RIDF_0030 = prPRF_RIDF_0030;
  e.FPRF_RUDF_0030 = prPRF_RUDF_0030;
  e.FPRF_LMC_0030 = prPRF_LMC_0030;
  e.FPRF_RV_0030 = prPRF_RV_0030;
  e.FPRF_RI_0030 = prPRF_RI_0030;
  e.FIND_EC_0030 = prIND_EC_0030;
  e.FIND_ISS_0030 = prIND_ISS_0030;
  e.FIND_RT_0030 = prIND_RT_0030;
  e.FIND_ICMS_0030 = prIND_ICMS_0030;
  e.FIND_ST_0030 = prIND_ST_0030;
  e.FIND_AT_0030 = prIND_AT_0030;
  e.FIND_IPI_0030 = prIND_IPI_0030;
  e.FIND_RI_0030 = prIND_RI_0030;
}

void TExportSEDIF_SN::pSetaInformacoesContabilista(
    const std::string& prNome_0100, const std::string& prCod_Assin_0100, const std::string& prCNPJ_0100,
    const std::string& prCPF_0100, const std::string& prCRC_0100, const std::string& prCEP_0100,
    const std::string& prEndereco_0100, const std::string& prNum_0100, const std::string& prCompl_0100,
    const std::string& prBairro_0100, const std::string& prUF_0100, int prCod_Mun_0100,
    const std::string& prCEP_CP_0100, const std::string& prCP_0100, const std::string& prFone_0100,
    const std::string& prFax_0100, const std::string& prEmail_0100) {
  using namespace uExportSEDIF_SN_;
  TInformacoesEmpresa& e = *FInformacoesEmpresa;
  e.FNome_0100 = prNome_0100;
  e.FCod_Assin_0100 = prCod_Assin_0100;
  e.FCNPJ_0100 = prCNPJ_0100;
  e.FCPF_0100 = prCPF_0100;
  e.FCRC_0100 = prCRC_0100;
  e.FCEP_0100 = prCEP_0100;
  e.FEndereco_0100 = prEndereco_0100;
  e.FNum_0100 = prNum_0100;
  e.FCompl_0100 = prCompl_0100;
  e.FBairro_0100 = prBairro_0100;
  e.FUF_0100 = prUF_0100;
  e.FCod_Mun_0100 = prCod_Mun_0100;
  e.FCEP_CP_0100 = prCEP_CP_0100;
  e.FCP_0100 = prCP_0100;
  e.FFone_0100 = prFone_0100;
  e.FFax_0100 = prFax_0100;
  e.FEmail_0100 = prEmail_0100;
  int wQualificacao = 0;
  if (!TryStrToInt(Trim(prCod_Assin_0100), wQualificacao) || !QualificacaoValida(wQualificacao))
    FMensagensInconsistencias.push_back("0100;A;" + prCNPJ_0100 + "|" + prCPF_0100 + ";" +
                                        "Campo qualificação da DeSTDA não esta preenchido.");
  if (!CodigoIBGEValido(prCod_Mun_0100))
    FMensagensInconsistencias.push_back("0100;A;" + prCNPJ_0100 + "|" + prCPF_0100 + ";" +
                                        "Código do IBGE incorreto ou faltante.");
}

void TExportSEDIF_SN::pAdicionaContribuinteSubstituto(const std::string& prUF, const std::string& prIE) {
  FListaContribuintesSubstitutos.push_back(prUF + "|" + prIE);
  FListaEstadosUF.insert(std::upper_bound(FListaEstadosUF.begin(), FListaEstadosUF.end(), prUF), prUF);
}

bool TExportSEDIF_SN::fUF_tem_IEST(const std::string& prUF) const {
  return std::binary_search(FListaEstadosUF.begin(), FListaEstadosUF.end(), prUF);
}

// ---- block G amounts

void TExportSEDIF_SN::pAdicionaDadosG605(const std::string& prCFOP, TTipoAntecipacaoG605 prDiferencial,
                                         Currency prVl_Tot_Antc_NF) {
  using namespace uExportSEDIF_SN_;
  if (prVl_Tot_Antc_NF == Currency(0)) return;
  int wSit = -1;
  if (prDiferencial == tdgAntecipacaoSemST) {
    wSit = 3;
  } else if (prDiferencial == tdgAntecipacaoComST) {
    wSit = 2;
  } else {
    const std::string c = CFOP4(prCFOP);
    if (Em(c, {"2406", "2551", "2552", "2553", "2554", "2555"}))
      wSit = 0;
    else if (Em(c, {"2407", "2128", "2556", "1556", "2557", "2653", "2662", "2910"}))
      wSit = 1;
    else
      return;
  }
  auto r = std::find_if(FListaRegistrosG605.begin(), FListaRegistrosG605.end(),
                        [wSit](const TRegistroG605& g) { return g.FInd_Sit == wSit; });
  if (r == FListaRegistrosG605.end()) {
    FListaRegistrosG605.push_back(TRegistroG605{wSit, Currency(0), Currency(0)});
    r = std::prev(FListaRegistrosG605.end());
  }
  r->FVl_Tot_Antc_NF += prVl_Tot_Antc_NF;
  r->FVl_Tot_Da_Antc += prVl_Tot_Antc_NF;
  if (r->FVl_Tot_Antc_NF + r->FVl_Tot_Da_Antc > Currency(0)) FTeveMovimentacao = true;
}

void TExportSEDIF_SN::pAdicionaDadosG605Vazio() {
  for (int i = 0; i <= 3; ++i) FListaRegistrosG605.push_back(TRegistroG605{i, Currency(0), Currency(0)});
}

void TExportSEDIF_SN::pAdicionaDadosG615(const std::string& prUF, Currency prVl_Tot_ST_UF_NF) {
  if (prVl_Tot_ST_UF_NF == Currency(0)) return;
  auto r = std::find_if(FListaRegistrosG615.begin(), FListaRegistrosG615.end(),
                        [&prUF](const TRegistroG615& g) { return g.FUF == prUF; });
  if (r == FListaRegistrosG615.end()) {
    FListaRegistrosG615.push_back(TRegistroG615{prUF, Currency(0), Currency(0)});
    r = std::prev(FListaRegistrosG615.end());
  }
  r->FVl_Tot_ST_UF_NF += prVl_Tot_ST_UF_NF;
  r->FVl_Tot_ST_UF_DEC += prVl_Tot_ST_UF_NF;
}

void TExportSEDIF_SN::pAdicionaDadosG625(const std::string& prUF, const std::string& /*prCST*/,
                                         const std::string& prCFOP, Currency prVl_Tot_ST_NF, bool prEmissaoPropria,
                                         Currency /*prVlrIcmsRet*/, Currency /*prVlrIcmsNRet*/, int prIVA) {
  using namespace uExportSEDIF_SN_;
  if (prVl_Tot_ST_NF <= Currency(0)) return;
  if (!prCFOP.empty() && prCFOP[0] == '6' && !fUF_tem_IEST(prUF)) return;
  const std::string c = CFOP4(prCFOP);
  int wTipo = -1;
  if (!c.empty() && c[0] == '2') {
    if (Em(c, {"2351", "2352", "2353", "2354", "2355", "2356"}))
      wTipo = 2;
    else if (Em(c, {"2651", "2652", "2653", "2658", "2659", "2660", "2661", "2662", "2663", "2664"}))
      wTipo = 3;
    else
      wTipo = 1;
  } else if (!c.empty() && (c[0] == '5' || c[0] == '6') && c.size() == 4) {
    const std::string f = c.substr(1);
    const int n = StrToIntDef(f, 0);
    if (Em(f, {"351", "352", "353", "354", "355", "356", "357", "359", "360"}))
      wTipo = 2;
    else if (n >= 651 && n <= 667)
      wTipo = 3;
    else
      wTipo = 0;
  }
  bool wSaida = true;
  if (prIVA == 1) {
    wTipo = 1;
    wSaida = false;
  }
  if (wTipo < 0) return;
  FTeveMovimentacao = true;
  TRegistroG625 wNovo{prUF, wTipo, Currency(0), prEmissaoPropria, wSaida};
  const std::string wChave = wNovo.Chave();
  auto Acha = [&]() {
    return std::find_if(FListaRegistrosG625.begin(), FListaRegistrosG625.end(),
                        [&wChave](const TRegistroG625& g) { return g.Chave() == wChave; });
  };
  if (Acha() == FListaRegistrosG625.end())
    for (int t = 0; t <= 3; ++t) FListaRegistrosG625.push_back(TRegistroG625{prUF, t, Currency(0), prEmissaoPropria, wSaida});
  Acha()->FVL_Tot_ST_NF += prVl_Tot_ST_NF;
}

void TExportSEDIF_SN::pAdicionaDadosG625Vazio(const std::string& prUF, int prIVA) {
  for (int t = 0; t <= 3; ++t) FListaRegistrosG625.push_back(TRegistroG625{prUF, t, Currency(0), true, prIVA != 1});
}

// ---- the file

void TExportSEDIF_SN::AddLinha(std::vector<std::string>& prLista, const std::string& prRegistro,
                               const std::vector<std::string>& prCampos) {
  std::string w = "|" + prRegistro;
  for (const std::string& c : prCampos) w += "|" + c;
  prLista.push_back(w + "|");
  FTotaisReg.pAdicionaRegistro(prRegistro, 1);
}

void TExportSEDIF_SN::MontaBloco0() {
  using namespace uExportSEDIF_SN_;
  const TInformacoesEmpresa& e = *FInformacoesEmpresa;
  const auto Dig = [](const std::string& t) { return TString_KVT::GetRetornaSoNumeros(t); };
  FBloco0.clear();
  AddLinha(FBloco0, "0000",
           {"LFPD", DataDDMMAAAA(FDataIni), DataDDMMAAAA(FDataFim), e.FNome_0000,
            TString_KVT::GetTiraTodosSinais(e.FCNPJ_0000), e.FUF_0000, Dig(e.FIE_0000), IntToStr(e.FCodCid_0000),
            Dig(e.FIM_0000), "", e.FSuframa_0000, "2000", IntToStr(e.FCodFinalidade_0000),
            IntToStr(e.FCodConteudo_0000), "Brasil", e.FNomeFantasia_0000, Dig(e.FNIRE_0000).substr(0, 11), "", ""});
  AddLinha(FBloco0, "0001", {FIndConteudo != 4 && FTeveMovimentacao ? "0" : "1"});
  for (const std::string& s : FListaContribuintesSubstitutos) {
    const size_t p = s.find('|');
    AddLinha(FBloco0, "0002", {s.substr(0, p), Dig(s.substr(p + 1))});
  }
  AddLinha(FBloco0, "0005",
           {e.FNome_Resp_0005, IntToStr(e.FCod_Assin_0005), TString_KVT::GetTiraTodosSinais(e.FCPF_Resp_0005).substr(0, 11),
            Dig(e.FCEP_0005), e.FEndereco_0005, e.FNum_0005, e.FCompl_0005, e.FBairro_0005, Dig(e.FCEP_CP_0005),
            e.FCP_0005, fAjusteFone(e.FFone_0005), fAjusteFone(e.FFax_0005), e.FEmail_0005});
  std::vector<std::string> w0030 = {"1", "7", IntToStr(e.FPRF_ISS_0030), IntToStr(e.FPRF_ICMS_0030)};
  w0030.resize(w0030.size() + 13);
  AddLinha(FBloco0, "0030", w0030);
  AddLinha(FBloco0, "0100",
           {e.FNome_0100, e.FCod_Assin_0100, TString_KVT::GetTiraTodosSinais(e.FCNPJ_0100),
            TString_KVT::GetTiraTodosSinais(e.FCPF_0100), CRC(e.FCRC_0100), Dig(e.FCEP_0100), e.FEndereco_0100,
            e.FNum_0100, e.FCompl_0100, e.FBairro_0100, e.FUF_0100, IntToStr(e.FCod_Mun_0100), Dig(e.FCEP_CP_0100),
            e.FCP_0100, fAjusteFone(e.FFone_0100), fAjusteFone(e.FFax_0100), e.FEmail_0100});
  AddLinha(FBloco0, "0990", {IntToStr(static_cast<int>(FBloco0.size()) + 1)});
}

void TExportSEDIF_SN::MontaBlocoG() {
  using namespace uExportSEDIF_SN_;
  const TInformacoesEmpresa& e = *FInformacoesEmpresa;
  FBlocoG.clear();
  const int wInd = !FTeveMovimentacao ? 9 : (e.FIndicadorConteudo_G020 == -1 ? 2 : e.FIndicadorConteudo_G020);
  AddLinha(FBlocoG, "G020", {IntToStr(wInd), DataDDMMAAAA(FDataIni), DataDDMMAAAA(FDataFim)});
  Currency wNF, wDec;
  for (const TRegistroG605& g : FListaRegistrosG605) {
    wNF += g.FVl_Tot_Antc_NF;
    wDec += g.FVl_Tot_Da_Antc;
  }
  if (wNF + wDec > Currency(0)) FTeveMovimentacao = true;
  AddLinha(FBlocoG, "G600", {"", "", Valor(wDec)});
  // G605: the four situations in order (the first record of each).
  for (int s = 0; s <= 3; ++s) {
    auto r = std::find_if(FListaRegistrosG605.begin(), FListaRegistrosG605.end(),
                          [s](const TRegistroG605& g) { return g.FInd_Sit == s; });
    AddLinha(FBlocoG, "G605", {IntToStr(s), "", "", Valor(r == FListaRegistrosG605.end() ? Currency(0) : r->FVl_Tot_Da_Antc)});
  }
  Currency wPartilha;
  for (const TRegistroG615& g : FListaRegistrosG615) wPartilha += g.FVl_Tot_ST_UF_NF;
  if (wPartilha > Currency(0)) AddLinha(FBlocoG, "G610", {Valor(wPartilha), "", Valor(wPartilha)});
  for (const TRegistroG615& g : FListaRegistrosG615)
    AddLinha(FBlocoG, "G615", {g.FUF, Valor(g.FVl_Tot_ST_UF_NF), "", Valor(g.FVl_Tot_ST_UF_DEC)});
  if (!FListaRegistrosG625.empty()) {
    struct TGrupo {
      std::string Chave;
      int Oper, Emit;
      Currency NF, Dec, Comb;
    };
    std::vector<TGrupo> wGrupos;
    for (const TRegistroG625& g : FListaRegistrosG625) {
      const int wEmit = g.FEmissaoPropria ? 0 : 1;
      const int wOper = g.FSaida ? 1 : 0;
      const std::string k = IntToStr(wEmit) + IntToStr(wOper);
      auto r = std::find_if(wGrupos.begin(), wGrupos.end(), [&k](const TGrupo& x) { return x.Chave == k; });
      if (r == wGrupos.end()) {
        wGrupos.push_back(TGrupo{k, wOper, wEmit, Currency(0), Currency(0), Currency(0)});
        r = std::prev(wGrupos.end());
      }
      r->NF += g.FVL_Tot_ST_NF;
      r->Dec += g.FVL_Tot_ST_NF;
      if (g.FInd_TP_ST == 3) r->Comb += g.FVL_Tot_ST_NF;
    }
    // One G620, of the first group, as the declaration is written here; the G625 lines of every group.
    const TGrupo& p = wGrupos.front();
    AddLinha(FBlocoG, "G620", {IntToStr(p.Oper), IntToStr(p.Emit), "", "", Valor(p.Dec), Valor(p.Comb)});
    if (p.Dec > Currency(0)) FTeveMovimentacao = true;
    std::vector<std::string> w625;
    for (const TRegistroG625& g : FListaRegistrosG625)
      w625.push_back("|G625|" + g.FUF + "|" + IntToStr(g.FInd_TP_ST) + "|||" + Valor(g.FVL_Tot_ST_NF) + "|");
    std::stable_sort(w625.begin(), w625.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    for (std::string& l : w625) {
      FBlocoG.push_back(std::move(l));
      FTotaisReg.pAdicionaRegistro("G625", 1);
    }
  }
  std::vector<std::string> w001;
  AddLinha(w001, "G001", {FTeveMovimentacao ? "0" : "1"});
  FBlocoG.insert(FBlocoG.begin(), w001.front());
  AddLinha(FBlocoG, "G990", {IntToStr(static_cast<int>(FBlocoG.size()) + 1)});
}

std::vector<std::string> TExportSEDIF_SN::fMontaArquivo() {
  FArquivo.clear();
  MontaBloco0();
  FArquivo.insert(FArquivo.end(), FBloco0.begin(), FBloco0.end());
  MontaBlocoG();
  FArquivo.insert(FArquivo.end(), FBlocoG.begin(), FBlocoG.end());
  FTotaisReg.SetTemMovimento(FTeveMovimentacao);
  const std::vector<std::string> w9 = FTotaisReg.fRetornaBloco9(static_cast<int>(FArquivo.size()));
  FArquivo.insert(FArquivo.end(), w9.begin(), w9.end());
  return FArquivo;
}

bool TExportSEDIF_SN::fSalvaArquivo(const std::string& prCaminho) {
  const std::vector<std::string> wLinhas = fMontaArquivo();
  bool wGravou = false;
  try {
    wGravou = SalvarArquivoPorPartes(prCaminho, [&wLinhas](std::ostream& o) {
      for (const std::string& l : wLinhas) o << Utf8ToWin1252(l) << "\r\n";
    });
  } catch (const std::exception& e) {
    throw EFCreateError(e.what());
  }
  if (!wGravou) throw EFCreateError("Pasta de destino não encontrada: " + prCaminho);
  return true;
}

// ---- report data

bool TExportSEDIF_SN::fSalvaReport(int prCodEmp, TClientDataSet* prCdsEmpresa, TClientDataSet* prCdsDIFAEntrada,
                                   TClientDataSet* prCdsPartilhaICMS, TClientDataSet* prCdsICMSST,
                                   TClientDataSet* prCdsICMSST_UF, int prSistema) {
  const TInformacoesEmpresa& e = *FInformacoesEmpresa;
  const std::string wPeriodo = FDataIni.substr(0, 6);
  const auto Barras = [](const std::string& d) {
    return d.size() == 8 ? d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4) : d;
  };
  prCdsEmpresa->Append();
  prCdsEmpresa->SetValue("bdCODEMP", prCodEmp);
  prCdsEmpresa->SetValue("bdPERIODO", wPeriodo);
  prCdsEmpresa->SetValue("bdEMPRESA", e.FNome_0000);
  prCdsEmpresa->SetValue("bdDTINI", Barras(FDataIni));
  prCdsEmpresa->SetValue("bdDTFIM", Barras(FDataFim));
  prCdsEmpresa->SetValue("bdCNPJ", e.FCNPJ_0000);
  prCdsEmpresa->SetValue("bdCPFRESP", e.FCPF_Resp_0005);
  prCdsEmpresa->SetValue("bdSISTEMA", prSistema);
  prCdsEmpresa->Post();
  const std::vector<Variant> wChave{Variant(prCodEmp), Variant(wPeriodo)};
  Currency wNF, wDecl;
  for (const TRegistroG605& g : FListaRegistrosG605) {
    prCdsDIFAEntrada->Append();
    prCdsDIFAEntrada->SetValue("bdCODEMP", prCodEmp);
    prCdsDIFAEntrada->SetValue("bdPERIODO", wPeriodo);
    prCdsDIFAEntrada->SetValue("bdSITUACAO", g.FInd_Sit);
    prCdsDIFAEntrada->SetValue("bdTOTAL_NF", g.FVl_Tot_Antc_NF);
    prCdsDIFAEntrada->SetValue("bdTOTAL_AJ", Currency(0));
    prCdsDIFAEntrada->SetValue("bdTOTAL_DECL", g.FVl_Tot_Da_Antc);
    prCdsDIFAEntrada->Post();
    wNF += g.FVl_Tot_Antc_NF;
    wDecl += g.FVl_Tot_Da_Antc;
  }
  prCdsEmpresa->Locate("bdCODEMP;bdPERIODO", wChave);
  prCdsEmpresa->Edit();
  prCdsEmpresa->SetValue("bdDIFAENT_TOTAL_NF", wNF);
  prCdsEmpresa->SetValue("bdDIFAENT_TOTAL_AJ", Currency(0));
  prCdsEmpresa->SetValue("bdDIFAENT_TOTAL_DECL", wDecl);
  prCdsEmpresa->Post();
  wNF = wDecl = Currency(0);
  for (const TRegistroG615& g : FListaRegistrosG615) {
    prCdsPartilhaICMS->Append();
    prCdsPartilhaICMS->SetValue("bdCODEMP", prCodEmp);
    prCdsPartilhaICMS->SetValue("bdPERIODO", wPeriodo);
    prCdsPartilhaICMS->SetValue("bdUF", g.FUF);
    prCdsPartilhaICMS->SetValue("bdTOTAL_NF", g.FVl_Tot_ST_UF_NF);
    prCdsPartilhaICMS->SetValue("bdTOTAL_AJ", Currency(0));
    prCdsPartilhaICMS->SetValue("bdTOTAL_DECL", g.FVl_Tot_ST_UF_DEC);
    prCdsPartilhaICMS->Post();
    wNF += g.FVl_Tot_ST_UF_NF;
    wDecl += g.FVl_Tot_ST_UF_DEC;
  }
  prCdsEmpresa->Locate("bdCODEMP;bdPERIODO", wChave);
  prCdsEmpresa->Edit();
  prCdsEmpresa->SetValue("bdPARTILHA_TOTAL_NF", wNF);
  prCdsEmpresa->SetValue("bdPARTILHA_TOTAL_AJ", Currency(0));
  prCdsEmpresa->SetValue("bdPARTILHA_TOTAL_DECL", wDecl);
  prCdsEmpresa->Post();
  for (const TRegistroG625& g : FListaRegistrosG625) {
    if (g.FVL_Tot_ST_NF == Currency(0)) continue;
    const int wMov = g.FSaida ? 1 : 0;
    const int wEmi = g.FEmissaoPropria ? 0 : 1;
    const std::vector<Variant> k{Variant(prCodEmp), Variant(wPeriodo), Variant(wMov), Variant(wEmi)};
    if (!prCdsICMSST->Locate("bdCODEMP;bdPERIODO;bdMOVIMENTO;bdEMISSAO", k)) {
      prCdsICMSST->Append();
      prCdsICMSST->SetValue("bdCODEMP", prCodEmp);
      prCdsICMSST->SetValue("bdPERIODO", wPeriodo);
      prCdsICMSST->SetValue("bdMOVIMENTO", wMov);
      prCdsICMSST->SetValue("bdEMISSAO", wEmi);
      prCdsICMSST->SetValue("bdTOTAL_NF", Currency(0));
      prCdsICMSST->SetValue("bdTOTAL_AJ", Currency(0));
      prCdsICMSST->SetValue("bdTOTAL_DECL", Currency(0));
      prCdsICMSST->SetValue("bdTOTAL_ST_COMB", Currency(0));
      prCdsICMSST->Post();
      prCdsICMSST->Locate("bdCODEMP;bdPERIODO;bdMOVIMENTO;bdEMISSAO", k);
    }
    prCdsICMSST->Edit();
    prCdsICMSST->SetValue("bdTOTAL_NF", prCdsICMSST->AsCurrency("bdTOTAL_NF") + g.FVL_Tot_ST_NF);
    prCdsICMSST->SetValue("bdTOTAL_DECL", prCdsICMSST->AsCurrency("bdTOTAL_DECL") + g.FVL_Tot_ST_NF);
    if (g.FInd_TP_ST == 3)
      prCdsICMSST->SetValue("bdTOTAL_ST_COMB", prCdsICMSST->AsCurrency("bdTOTAL_ST_COMB") + g.FVL_Tot_ST_NF);
    prCdsICMSST->Post();
    prCdsICMSST_UF->Append();
    prCdsICMSST_UF->SetValue("bdCODEMP", prCodEmp);
    prCdsICMSST_UF->SetValue("bdPERIODO", wPeriodo);
    prCdsICMSST_UF->SetValue("bdMOVIMENTO", wMov);
    prCdsICMSST_UF->SetValue("bdEMISSAO", wEmi);
    prCdsICMSST_UF->SetValue("bdUF", g.FUF);
    prCdsICMSST_UF->SetValue("bdTIPO", g.FInd_TP_ST);
    prCdsICMSST_UF->SetValue("bdTOTAL_NF", g.FVL_Tot_ST_NF);
    prCdsICMSST_UF->SetValue("bdTOTAL_AJ", Currency(0));
    prCdsICMSST_UF->SetValue("bdTOTAL_DECL", g.FVL_Tot_ST_NF);
    prCdsICMSST_UF->Post();
  }
  return true;
}

void TExportSEDIF_SN::pClear(bool prLimparEmpresa) {
  FArquivo.clear();
  FBloco0.clear();
  FBlocoG.clear();
  FListaContribuintesSubstitutos.clear();
  FListaEstadosUF.clear();
  FListaRegistrosG605.clear();
  FListaRegistrosG615.clear();
  FListaRegistrosG625.clear();
  FMensagensInconsistencias.clear();
  if (prLimparEmpresa) FInformacoesEmpresa->pClear();
}

}  // namespace escrita::destda
