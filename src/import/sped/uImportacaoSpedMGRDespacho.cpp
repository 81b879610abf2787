// The dispatcher of the SPED importer: from the register code of each line, the handler that runs,
// the option that gates it, the blocks of other establishments skipped, the 0000 line, the
// key-check mode and the order of D410, D411 and D420.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/uClasses_YK.h"
#include "import/sped/uConferenciaLinhasSped.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRDespacho_ {

// The codes are views of their literals (their lengths known when built): a line's register is
// compared with many of them, each of four characters, as numbers of four bytes.
inline bool Em(std::string_view prReg, std::initializer_list<std::string_view> prCodigos) {
  if (prReg.size() != 4) {
    for (std::string_view c : prCodigos)
      if (prReg == c) return true;
    return false;
  }
  const uint32_t r = CodigoRegistroSped(prReg);
  for (std::string_view c : prCodigos)
    if (c.size() == 4 && CodigoRegistroSped(c) == r) return true;
  return false;
}

// The registers whose fields a key-check pass reads beyond the register itself: the period of
// 0000, the C420 total's code and the access keys (see SetDados), with the field of the key (0: the
// whole line is read).
int CampoLidoNaVerificacao(std::string_view prReg) {
  // The establishment lines of an EFD Contribuições file too (whole): the keys of each block are
  // checked against the company of its establishment.
  static constexpr std::pair<std::string_view, int> cRegistros[] = {
      {"0000", 0}, {"C420", 0}, {"C100", 9}, {"D100", 10}, {"C500", 28}, {"C800", 11},
      {"A010", 0}, {"C010", 0}, {"D010", 0}, {"F010", 0}};
  for (const auto& [r, c] : cRegistros)
    if (SameText(prReg, r)) return c;
  return -1;
}

}  // namespace uImportacaoSpedMGRDespacho_

void TImportacaoSpedMGR::GuardaLinhaVerificacao(int prNumero, const std::string& prLinha) {
  if (prLinha.empty() || prLinha[0] != '|') {
    FLinhasVerificacao.push_back({prNumero, true, TConferenciaLinhasSped::LinhaEmBranco(prLinha), std::string()});
    return;
  }
  const std::string_view wLinha(prLinha);
  const size_t wFimRegistro = wLinha.find('|', 1);
  const int wCampo = uImportacaoSpedMGRDespacho_::CampoLidoNaVerificacao(
      wLinha.substr(1, wFimRegistro == std::string_view::npos ? std::string_view::npos : wFimRegistro - 1));
  if (wCampo < 0) return;
  // A key line up to the end of its key: the fields split from it up to the key are the line's.
  size_t wFim = std::string_view::npos;
  if (wCampo > 0) {
    wFim = wFimRegistro;
    for (int i = 1; i < wCampo && wFim != std::string_view::npos; ++i) wFim = wLinha.find('|', wFim + 1);
  }
  FLinhasVerificacao.push_back({prNumero, false, false, std::string(wLinha.substr(0, wFim))});
}

void TImportacaoSpedMGR::LeLinhasVerificacao() {
  std::string wAnterior, wAtual;
  for (const TLinhaVerificacao& l : FLinhasVerificacao) {
    if (FStatus && Cancelado()) return;
    FLinhaAtual = l.FNumero;
    // The blank lines that end the file and the lines of a document kept out are skipped; any other
    // line without its bar stops the reading (the import pass tells it again).
    if ((l.FEmBranco && l.FNumero > FConferencia->UltimaLinha()) || FConferencia->LinhaRecusada(l.FNumero)) continue;
    if (l.FSemBarra) {
      FInconsistencias->Add_Erro("Arquivo com formato inválido! - Linha: " + IntToStr(l.FNumero));
      return;
    }
    SetCamposLinha(l.FTexto);
    SetDados(l.FNumero, UpperCase(Campo(1)), wAnterior, wAtual);
  }
  FLinhaAtual = FLinhasConferidas;
}

void TImportacaoSpedMGR::ExecutaHandler(const std::string& prRegistro) {
  // A file's register comes upper-cased (SetDados): only a name with a lower-case letter is folded.
  const bool wMaiusculas =
      std::none_of(prRegistro.begin(), prRegistro.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  auto i = wMaiusculas ? FHandlers.find(prRegistro) : FHandlers.find(UpperCase(prRegistro));
  if (i != FHandlers.end()) {
    i->second();
    return;
  }
  if (FSemHandlerAvisados.insert(prRegistro).second)
    FInconsistencias->Add_Informativo("Registro " + prRegistro +
                                      " lido e não importado: sua importação ainda não está disponível.");
}

int TImportacaoSpedMGR::EmpresaBloco() const {
  const std::string wCNPJ = TiraTodosSinais(GetCampo(2));
  if (wCNPJ == TiraTodosSinais(CNPJEmpresa(FCodEmp))) return FCodEmp;
  return EmpresaFilial(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCNPJ));
}

void TImportacaoSpedMGR::SetDados_SalvaFilial(int prIndiceCNPJ, bool prSalvaFilial) {
  const std::string wLinha = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(GetCampo(prIndiceCNPJ)));
  const std::string wEmpresa =
      TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TiraTodosSinais(CNPJEmpresa(FCodEmp)));
  const std::string wMatriz = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(FCNPJMatriz);
  if (wLinha == wEmpresa) return;
  FPularBloco = UpperCase(GetCampo(1));
  if (wEmpresa == wMatriz && prSalvaFilial) {
    bool wJa = false;
    for (const std::string& f : FSLFiliais) wJa = wJa || f == wLinha;
    if (!wJa) FSLFiliais.push_back(wLinha);
  }
}

bool TImportacaoSpedMGR::SetDados(int prLinha, const std::string& prRegistro, std::string& prRegAnterior,
                                  std::string& prRegAtual) {
  using uImportacaoSpedMGRDespacho_::Em;
  const std::string& wReg = prRegistro;
  prRegAtual = wReg;
  if (wReg == "C420") {
    const std::string t = UpperCase(GetCampo(2));
    FC420Canc = t.starts_with("CAN-") || t.starts_with("DT");
  }
  // Blocks of another establishment.
  if (!FPularBloco.empty() && FPularBloco != wReg && !wReg.empty() && FPularBloco[0] == wReg[0]) return true;
  FPularBloco.clear();
  if (wReg == "0000") {
    const std::string wIni = GetCampo(FTipoSped == SpedEFD ? 6 : 4);
    const std::string wFim = GetCampo(FTipoSped == SpedEFD ? 7 : 5);
    if (wIni.size() >= 8) wRefArquivo = std::atoi((wIni.substr(4, 4) + wIni.substr(2, 2)).c_str());
    FDataImportacao = wIni.size() >= 8 ? wIni.substr(0, 2) + "/" + wIni.substr(2, 2) + "/" + wIni.substr(4, 4) : wIni;
    FDataFinalImportacao =
        wFim.size() >= 8 ? wFim.substr(0, 2) + "/" + wFim.substr(2, 2) + "/" + wFim.substr(4, 4) : wFim;
    FImportando2017 = !(GetDataFormatada(wIni) < EncodeDate(2017, 1, 1));
    FEmpresaChavesBloco = FCodEmp;
    prRegAnterior = wReg;
    return true;
  }
  if (FVerificaNotasLancadas) {
    if (FTipoSped == SpedEFD && Em(wReg, {"A010", "C010", "D010", "F010"})) FEmpresaChavesBloco = EmpresaBloco();
    if (wReg == "C100") InsereChavesTemp(Campo(9));
    if (wReg == "D100") InsereChavesTemp(Campo(10));
    if (wReg == "C500" && FArrCampos.size() > 28) InsereChavesTemp(Campo(28));
    if (wReg == "C800" && FTipoSped == SpedICMS) InsereChavesTemp(Campo(11));
    // Each key queued above belongs to the company of the block it was read in.
    FEmpresasChaves.resize(FChavesInsercao.size(), FEmpresaChavesBloco);
    prRegAnterior = wReg;
    return true;
  }
  const bool wOk = Despacha(prLinha, wReg, prRegAnterior);
  prRegAnterior = wOk ? wReg : std::string();
  return wOk;
}

bool TImportacaoSpedMGR::Despacha(int prLinha, const std::string& R, std::string& prRegAnterior) {
  using uImportacaoSpedMGRDespacho_::Em;
  auto Opcao = [](TCheckBox_Padrao_KVT* prBox) { return GetCheckBoxChecked(prBox); };
  auto Rotulo = [this, &R]() {
    if (FStatus) FStatus->setPrimaryStatusLabel("Carregando registro " + R + "...");
  };
  const bool wEFD = FTipoSped == SpedEFD;
  // A coupon ends at the first line that is not one of its own (its items, C850 and their notes).
  if (!Em(R, {"C810", "C815", "C850", "C855", "C857"})) FechaAliquotasCupom();
  // A utility, transport or communication document's analytic lines (with the FCP line under a C590)
  // are its last ones (before its notes).
  if (!Em(R, {"C590", "C591", "D190", "D590"})) FechaAliquotasDocumento();
  if (Em(R, {"0140"})) {
    if (wEFD) SetDados_SalvaFilial(4, true);
  } else if (Em(R, {"A010", "C010", "D010", "F010"})) {
    if (wEFD) SetDados_SalvaFilial(2, false);
  } else if (R == "0150") {
    std::vector<std::string> wLinha;
    for (int i = 2; i <= 13; ++i) wLinha.push_back(i == 2 ? Trim(GetCampo(i)) : GetCampo(i));
    FCdsParticipantes.push_back(std::move(wLinha));
    ExecutaHandler(R);
  } else if (R == "0190") {
    FImportandoUniMed = true;
    if (Opcao(FEditCkProdutos)) ExecutaHandler(R);
  } else if (R == "0200") {
    Rotulo();
    FImportandoUniMed = false;
    ExecutaHandler(R);
    FOrdem0210 = FOrdem0220 = FOrdem0221 = 0;
  } else if (Em(R, {"0206", "0210", "0220", "0221"})) {
    if (ImportaCadastroProduto()) ExecutaHandler(R);
  } else if (Em(R, {"0300", "0305", "G130", "G140", "G125"})) {
    if (Opcao(FEditCkAtivoImobilizado)) ExecutaHandler(R); else AvisaFamiliaSemOpcao(FEditCkAtivoImobilizado);
  } else if (Em(R, {"0400", "0450", "0460", "A100", "A110", "A120", "A170", "C100", "C101", "C110", "C111", "C112",
                    "C113", "C114", "C115", "C116", "C120", "C160", "C170", "C171", "C173", "C175", "C177", "C178",
                    "C190", "C191", "D195", "C197", "D197", "C300", "C320", "C321", "C350", "C370", "C390", "C510",
                    "C590", "C597", "D100", "D101", "D190", "D500", "D510", "D530", "D590", "E100", "E111", "K290",
                    "K291", "K292", "K300", "K301", "K302"})) {
    ExecutaHandler(R);
  } else if (Em(R, {"C140", "C141"})) {
    if (Opcao(FEditckParcelamento)) ExecutaHandler(R);
  } else if (R == "C176") {
    if (!FLancamentoEntSaiFields || FLancamentoEntSaiFields->FIndOper != 0) ExecutaHandler(R);
  } else if (Em(R, {"C180", "C181", "C185", "C186", "C380", "E112", "E113", "E115", "E116", "E200", "E220", "E230",
                    "E240", "E250", "E300", "E316", "1900", "1910", "1922"})) {
    if (Opcao(FEditckApurICMS)) ExecutaHandler(R);
  } else if (Em(R, {"C195", "C595", "C800", "C850"})) {
    if (!wEFD) ExecutaHandler(R);
  } else if (Em(R, {"C400", "D350"})) {
    if (Opcao(FEditckMRC)) ExecutaHandler(R);
  } else if (Em(R, {"C405", "D355", "C420", "D365", "C490", "D390"})) {
    if (Opcao(FEditckMRC) && !FMRCDuplicada) ExecutaHandler(R);
  } else if (Em(R, {"C425", "D370"})) {
    const bool wPerfil = R == "C425" ? (FPerfilSped == 1 || FPerfilSped == 2) : (FPerfilSped >= 0 && FPerfilSped <= 2);
    if (Opcao(FEditckMRC) && !FMRCDuplicada && !FC420Canc && wPerfil && ImportaCadastroProduto())
      ExecutaHandler(FGerarC425Aliq ? "C425Aliq" : FGerarC425AliqISS ? "C425AliqISS" : "C425");
  } else if (Em(R, {"C460", "C470"})) {
    if (Opcao(FEditckMRC) && !FMRCDuplicada && FPerfilSped == 0) ExecutaHandler(R);
  } else if (R == "C480") {
    if (Opcao(FEditckMRC) && Opcao(FEditckApurICMS) && !FMRCDuplicada) ExecutaHandler(R);
  } else if (R == "C500") {
    FLancouProdutosC500 = false;
    ExecutaHandler(R);
  } else if (Em(R, {"D110", "D120", "D130", "D160", "D161", "D162"})) {
    if (Opcao(FEditckCTR)) ExecutaHandler(R);
  } else if (R == "D300") {
    if (FEMP_EXP_REG_D300)
      ExecutaHandler(R);
    else
      FInconsistencias->Add_Atencao(
          "O registro D300 na linha " + IntToStr(prLinha) +
              " e seus filhos serão ignorados pela importação pois a empresa não possui o parâmetro \"Bilhetes "
              "Consolidados - Modelo 13,14,15 e 16 - Registro D300\" marcado em sua configuração do Sped fiscal.",
          false, GetChaveSpedLan());
  } else if (Em(R, {"D301", "D310"})) {
    if (FEMP_EXP_REG_D300) ExecutaHandler(R);
  } else if (R == "D400") {
    if (!FEMP_EXP_REG_D300)
      ExecutaHandler(R);
    else
      FInconsistencias->Add_Atencao(
          "O registro D400 na linha " + IntToStr(prLinha) +
              " e seus filhos serão ignorados pela importação pois a empresa possui o parâmetro \"Bilhetes "
              "Consolidados - Modelo 13,14,15 e 16 - Registro D300\" marcado em sua configuração do Sped fiscal.",
          false, GetChaveSpedLan());
  } else if (Em(R, {"D410", "D411", "D420"})) {
    if (FEMP_EXP_REG_D300) return true;
    const std::string& A = prRegAnterior;
    const bool wOrdem = R == "D410"   ? Em(A, {"D400", "D410", "D411"})
                        : R == "D411" ? Em(A, {"D410", "D411"})
                                      : Em(A, {"D410", "D411", "D420"});
    if (!wOrdem) return false;
    ExecutaHandler(R);
  } else if (R == "F100") {
    if (Opcao(FEditckDemaisDoc)) ExecutaHandler(R);
  } else if (R == "K100") {
    if (Opcao(FEditCkProdutoEstoque)) {
      FDataInicialBlocoK = GetDataFormatada(GetCampo(2));
      FDataFinalBlocoK = GetDataFormatada(GetCampo(3));
    } else AvisaFamiliaSemOpcao(FEditCkProdutoEstoque);
  } else if (Em(R, {"K200", "K210", "K215", "K220", "K230", "K235", "K250", "K255", "K260", "K265", "K270", "K275",
                    "K280"})) {
    if (Opcao(FEditCkProdutoEstoque)) ExecutaHandler(R); else AvisaFamiliaSemOpcao(FEditCkProdutoEstoque);
  } else if (Em(R, {"H005", "H010"})) {
    if (Opcao(FEditckInventario)) ExecutaHandler(R);
  } else if (Em(R, {"1100", "1105", "1110"})) {
    if (Opcao(FEdit1100)) ExecutaHandler(R); else AvisaFamiliaSemOpcao(FEdit1100);
  } else if (Em(R, {"1300", "1310", "1320", "1350", "1360", "1370"})) {
    if (Opcao(FEditckCombustivel)) ExecutaHandler(R);
  } else if (Em(R, {"1600", "1601"})) {
    if (Opcao(FEditckOpeCartao)) ExecutaHandler(R);
  } else if (Em(R, {"1921", "1923", "1926"})) {
    Rotulo();
    if (Opcao(FEditckApurICMS)) ExecutaHandler(R);
  } else if (R == "F200") {
    Rotulo();
    if (Opcao(FF200OperacoesImobiliarias)) ExecutaHandler(R);
  }
  return true;
}

}  // namespace escrita
