#include "import/nfse/parsers/uObjNFSeImport_NotaControl.h"
#include "platform/kvt/Numeric_KVT.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_NotaControl_ {

std::string Txt(const TXMLX_Node* n, std::string_view prNome) { return TextoFilhoXML(n, prNome); }

bool Tem(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }

// The numbers of the XML notes: one decimal mark, a point or a comma ("1000.00").
constexpr TFormaNumero cNumeroNotaControl = cNumeroQualquer;
// The numbers of the report: a decimal comma and no thousands mark ("1000", "800,50").
constexpr TFormaNumero cNumeroRelatorio{mdVirgula, false, 0, false, false};

// Whether a field of the report is a number of its form (blank is none), and its value.
bool NumeroRelatorio(const std::string& prTexto, Currency& prValor) {
  try {
    prValor = LeValorCampo("", prTexto, cNumeroRelatorio);
    return true;
  } catch (const ECampoArquivo&) {
    return false;
  }
}

// The fields of a ";" line (an empty field keeps its place).
int ContaCampos(const std::string& prLinha) {
  int n = 1;
  for (char c : prLinha) n += c == ';' ? 1 : 0;
  return n;
}

}  // namespace uObjNFSeImport_NotaControl_

using namespace uObjNFSeImport_NotaControl_;

void TAjustesNotaControl::SetTagAtividade(const std::string& prValor) {
  int64_t v = 0;
  if (!TryStrToInt64(Trim(prValor), v) || v == 0) {
    wTagAtividade = "CodigoTributacaoMunicipio";
    wTpTagAtividade = 0;
  } else {
    wTagAtividade = "ItemListaServico";
    wTpTagAtividade = 1;
  }
}

std::string TAjustesNotaControl::GetCPFCNPJ(const std::string& prTexto) {
  for (const char* m : {"CPF/CNPJ:", "CPF/CNPJ"}) {
    const size_t p = prTexto.find(m);
    if (p == std::string::npos) continue;
    const std::string w = TiraTodosSinais(prTexto.substr(p + std::string(m).size()));
    if (!w.empty()) return w;
  }
  return {};
}

TObjNFSeImport_NotaControl::TObjNFSeImport_NotaControl(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfXMLX;
  SetNodeXML("NOTA_FISCAL");
  FTentar_Abrasf = true;
}

bool TObjNFSeImport_NotaControl::fReconheceArquivo(std::string_view t) {
  if (Tem(t, "timbrecontribuintelinha4") && Tem(t, "numeronota") && Tem(t, "situacaonf") && Tem(t, "codigoserie") &&
      Tem(t, "issqnsemretencao") && !Tem(t, "<nfdok"))
    return true;
  if (Tem(t, "infnfse") && Tem(t, "infdeclaracaoprestacaoservico") && Tem(t, "responsavelretencao") &&
      Tem(t, "itemlistaservico") && Tem(t, "municipioincidencia"))
    return true;
  return Tem(t, "tbnfd") && Tem(t, "newdataset") && Tem(t, "issqncliente") && Tem(t, "issqnsemretencao") &&
         Tem(t, "issqntotal");
}

void TObjNFSeImport_NotaControl::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                              TListaNotasNFSe& prCanceladas) {
  TObjNFSeImportXMLX::ExtrairDados(prNotas, prPessoas, prCanceladas);
  if (DtCompetencia.empty()) return;
  for (int i = 0; i < prNotas.Count(); ++i) {
    TNF_SERV& n = prNotas.Item(i);
    if (StringReplace(n.wDtCompetencia, "-", "", {rfReplaceAll}) == DtCompetencia) n.wDtEmissao = n.wDtCompetencia;
  }
}

int TObjNFSeImport_NotaControl::fLinhaInicial(const std::vector<std::string>& prLinhas, bool prCabecalho) {
  if (prLinhas.empty()) return 0;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    if (Tem(l, "<ListaGeralKVT>") || (prCabecalho && Tem(l, "Relatório de Serviços Contratados"))) continue;
    return static_cast<int>(i);
  }
  return static_cast<int>(prLinhas.size()) - 1;
}

void TObjNFSeImport_NotaControl::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                  TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const std::string wNumero = Txt(N, "NumeroNota");
  FNotaAtual = wNumero;
  // 1. Whose note.
  const std::string wLetreiro = GetCPFCNPJ(Txt(N, "TimbreContribuinteLinha4"));
  const std::string wCliente = Txt(N, "ClienteCNPJCPF");
  TTipoNota wTipo;
  if (!fIsCNPJCPFArquivoValido(wLetreiro, wCliente, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wContra = wEmitida ? TiraTodosSinais(wCliente) : wLetreiro;
  const std::string wPrestador = Trim(wEmitida ? wLetreiro : wContra);
  const std::string wTomador = Trim(wEmitida ? wContra : TiraTodosSinais(wCliente));

  // Every value is read before anything is kept: a field that does not convert refuses the note whole.
  auto Num = [&](const TXMLX_Node* e, const char* prCampo) { return LeValorCampo(prCampo, Txt(e, prCampo), cNumeroNotaControl); };
  struct TItem {
    std::string Codigo;
    Currency Total, Base, Aliquota;
  };
  std::vector<TItem> wItens;
  for (TXMLX_Node* i : N->GetListNodes("ITENS"))
    wItens.push_back({Txt(i, "CodigoAtividade"), Num(i, "ValorTotal"), Num(i, "BaseCalculo"),
                      LeAliquotaCampo("Aliquota", Txt(i, "Aliquota"), cNumeroNotaControl, faCentesimosFracaoOuPercentual)});
  const Currency wIrrf = Num(N, "Irrf"), wCofins = Num(N, "Cofins"), wInss = Num(N, "Inss"), wCsll = Num(N, "Csll"),
                 wPis = Num(N, "Pis"), wBaseNota = Num(N, "BaseCalculo"), wSemRetencao = Num(N, "ISSQNSemRetencao");
  const std::string wEmissao = wDataFixa ? std::string() : LeDataCampo("DataEmissao", Txt(N, "DataEmissao"), fdAnoMesDia);

  // Provided notes by number and activity; taken ones also by their provider, so that two
  // providers' notes of one number stay apart.
  const std::string wPrefixo = wEmitida ? std::string() : wPrestador + "_";
  // 3. A note already read (in this file or an earlier one) is not read again.
  if (!wItens.empty() && prNotas.Busca(wPrefixo + wNumero + "-" + wItens[0].Codigo)) {
    FListaIncons.push_back("Arquivo " + Trim(FArquivoAtual) + " - Nota de número " + wNumero +
                           " está duplicada no(s) arquivo(s)!");
    return;
  }
  TNF_SERV* wPrimeiro = nullptr;
  for (const TItem& it : wItens) {
    TNF_SERV& n = prNotas.Obtem(wPrefixo + wNumero + "-" + it.Codigo);
    if (!wPrimeiro) wPrimeiro = &n;
    n.wFornecedor = wPrestador;
    n.wIdCliente = wTomador;
    n.wTipoLancSP = wEmitida ? "E" : "R";
    if (!wDataFixa) {
      n.wDtEmissao = wEmissao;
    } else {
      n.wDtEmissao = DtCompetencia;
      if (n.wDtEmissao.empty()) {
        const std::string c = Txt(N, "Competencia");
        n.wDtEmissao = c;
        if (c.find('/') != std::string::npos) n.wDtCompetencia = Copy(c, 4, 5) + Copy(c, 1, 2);
      }
    }
    n.wNrDocInicial = Length(wNumero) == 15 && !FManterNRDocOriginal ? Copy(wNumero, 1, 4) + Copy(wNumero, 11, 5) : wNumero;
    n.wNrDocFinal = n.wNrDocInicial;
    n.wSitTrib = Txt(N, "SituacaoNf");
    n.wChaveNFSe = Txt(N, "ChaveValidacao");
    n.wSerie = Txt(N, "CodigoSerie");
    n.wUFNota = Txt(N, "ClienteUF");
    if (!FProduto.empty()) n.wProduto = FProduto;
    const bool wCancelada = UpperCase(n.wSitTrib) == "CANCELADA";
    if (wCancelada) {
      n.wDtAnulacao = n.wDtEmissao;
      n.wTipoNFGISS = "2";
    } else {
      n.wTipoNFGISS = "1";
    }
    n.wCFOP = "5.124-999";
    if (wCancelada && FZerarCanc) {
      n.pCancelaNFSe();
      continue;
    }
    // The note's withholdings belong to the note, once: on its first record.
    if (&n == wPrimeiro) {
      n.wValorIRRF = wIrrf;
      n.wVlrCofinsRet = wCofins;
      n.wVlrINSS = wInss;
      n.wVlrCSLLRet = wCsll;
      n.wVlrPISRet = wPis;
    }
    n.wVlrContabil += it.Total;
    n.wBaseISSQN += it.Base;
    if (n.wBaseISSQN.IsZero()) n.wBaseISSQN += wBaseNota;
    n.wAliqISSQN = it.Aliquota;
    n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
    n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
    if (wSemRetencao.IsZero()) n.wVlrISSRet = n.wValorISSQN;
    n.wCodAtvSer = fTrataCodAtv(it.Codigo, tmX_XX, true);
    n.wCodAtvUnico = fTrataCodAtv(it.Codigo, tmXX_XX, true);
    n.wNomeCidNota = Txt(N, "ClienteCidade");
  }
  // 5. The other party: the client of a provided note from the customer block; the provider of a
  // taken note from the issuer's letterhead (the customer block is the company itself there).
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wContra);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  if (!wEmitida) {
    // Line 1 the issuer's name, line 2 its address, line 4 the address again before its document.
    const std::string wLinha4 = Txt(N, "TimbreContribuinteLinha4");
    const size_t wDoc = wLinha4.find("CPF/CNPJ");
    std::string wEndereco = Trim(Txt(N, "TimbreContribuinteLinha2"));
    if (wEndereco.empty() && wDoc != std::string::npos) {
      wEndereco = Trim(wLinha4.substr(0, wDoc));
      while (!wEndereco.empty() && (wEndereco.back() == '-' || wEndereco.back() == ' ')) wEndereco.pop_back();
    }
    p.bdPARTICIPANTE = p.bdCNPJCPF = wContra;
    p.bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
    p.bdNOME = Trim(Txt(N, "TimbreContribuinteLinha1"));
    if (p.bdNOME.empty()) p.bdNOME = wContra;
    p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
    p.bdENDERECO = wEndereco;
    p.bdIE = "ISENTO";
    p.CompletaCom(wAnterior);
    return;
  }
  p.bdNOME = Txt(N, "ClienteNomeRazaoSocial");
  p.bdAPELIDO = Copy(Txt(N, "ClienteNomeFantasia"), 1, 20);
  if (p.bdAPELIDO.empty()) p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdPARTICIPANTE = p.bdCNPJCPF = wContra;
  p.bdTIPOPESSOA = Length(wContra) == 14 ? 0 : 1;
  p.bdENDERECO = Txt(N, "ClienteEndereco") + "," + Txt(N, "ClienteNumeroLogradouro");
  p.bdBAIRRO = Txt(N, "ClienteBairro");
  p.bdCOMPLEMENTO.clear();
  p.bdNOMCID = Txt(N, "ClienteCidade");
  p.bdUF = Txt(N, "ClienteUF");
  p.bdPAIS = Txt(N, "ClientePais");
  p.bdFONE = Txt(N, "ClienteFone");
  p.bdFAX = Txt(N, "ClienteFax");
  if (p.bdTIPOPESSOA == 0) p.bdIM = Txt(N, "ClienteInscricaoMunicipal");
  p.bdCEP = Txt(N, "ClienteCEP");
  p.bdEMAIL = Txt(N, "ClienteEmail");
  p.bdIE = p.bdTIPOPESSOA == 0 ? Txt(N, "ClienteInscricaoEstadual") : std::string("ISENTO");
  p.CompletaCom(wAnterior);
}

void TObjNFSeImport_NotaControl::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                  TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (Trim(prLinha).empty()) return;
  for (const char* c : {"ListaGeralKVT", "Relatório de Serviços Contratados", "Inscrição Municipal",
                        "Data Emissão;Documento;N°;CPF/CNPJ Prestador;"})
    if (Tem(prLinha, c)) return;
  auto Campo = [&](int i) { return fRetornaCampoTXT(i, prLinha, ';'); };
  const std::string wNumero = Campo(3);
  FNotaAtual = wNumero;
  ++FNotasNoArquivo;
  // The amounts are written with a decimal comma; a value or base that does not convert refuses the line.
  auto Valor = [&](int i, const char* prNome) {
    Currency v;
    if (!NumeroRelatorio(Campo(i), v))
      throw ECampoNFSe(prNome, Campo(i), "Valor não numérico no campo " + std::string(prNome) + ": " + Campo(i));
    return v;
  };
  const Currency wContabil = Valor(6, "valor"), wBase = Valor(7, "base de cálculo");
  // The rate: the first field from the 9th on that is a number; "Sim" after it withholds the next one.
  Currency wAliq, wRetido;
  const int wCampos = ContaCampos(prLinha);
  for (int i = 9; i <= wCampos; ++i) {
    Currency v;
    if (!NumeroRelatorio(Campo(i), v)) continue;
    wAliq = v;
    if (Campo(i + 1) == "Sim") wRetido = Valor(i + 2, "ISS retido");
    break;
  }
  const std::string wPrestador = Trim(Campo(4));
  const std::string wEmissao = LeDataCampo("data de emissão", Campo(1), fdDiaMesAno);
  TNF_SERV& n = prNotas.Obtem(wPrestador + "_" + wNumero);
  n = TNF_SERV();
  n.wDtEmissao = wEmissao;
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wVlrContabil = wContabil;
  n.wBaseISSQN = wBase;
  n.wProduto = Campo(8);
  n.wCodAtv = fRetornaCampoTXT(1, Campo(8), '-');
  n.wESpecie = "NFS-e";
  n.wSerie = "U";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wCodCidNota = "0";
  n.wSitDocumento = "0";
  n.wTipDocPOA = "0";
  n.wSitucaoSped = "00";
  n.wTipoNFGISS = "1";
  n.wTipoRecolhimento.clear();
  n.wSitTrib.clear();
  n.wAliqISSQN = wAliq;
  n.wVlrISSRet = wRetido;
  if (n.wBaseISSQN > Currency() && n.wAliqISSQN > Currency())
    n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
  n.wVlrINSS = n.wValorIRRF = n.wVlrPISRet = n.wVlrCofinsRet = n.wVlrCSLLRet = Currency();
  n.wReducISSQN = n.wVlrIsentas = n.wVlrOutras = Currency();
  if (n.wBaseISSQN != n.wVlrContabil) {
    const Currency d = n.wVlrContabil - n.wBaseISSQN;
    (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
    // A note of value 0 has no reduction to tell.
    n.wReducISSQN = n.wVlrContabil.IsZero() ? Currency() : RoundCurrency(d * Currency(100) / n.wVlrContabil, 4);
  }
  n.wVlrAcresIR = n.wVlrMateriais = n.wVlrSubEmpreitada = n.wVlrLocacao = n.wVlrPIS_LR = n.wVlrCofins_LR = Currency();
  // Every note of the report is one the company took.
  if (!wPrestador.empty()) {
    n.wIdCliente = FCNPJEmpresa;
    n.wFornecedor = wPrestador;
    n.wCodCidNota = "0";
    if (!prPessoas.Busca(wPrestador)) {
      TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wPrestador);
      p.bdEHFORNECEDOR = true;
      p.bdEHCLIENTE = false;
      p.bdCNPJCPF = Campo(4);
      p.bdTIPOPESSOA = fCPFCorreto(p.bdCNPJCPF) ? 1 : 0;
      p.bdNOME = Campo(5);
      p.bdAPELIDO = p.bdNOME;
      p.bdCONTA = p.bdAPELIDO;
    }
  }
}

TObjNFSeImport_ISSNet::TObjNFSeImport_ISSNet(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FFormatoImp = tfTXT;
  SetNodeXML("NOTA_FISCAL");
  FTentar_Abrasf = true;
}

bool TObjNFSeImport_ISSNet::fReconheceArquivo(std::string_view t) {
  // XML files of other layouts commonly hold these words (municipal registrations, initial and
  // final dates): only a text file is taken for this one.
  const size_t i = t.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (i != std::string_view::npos && t[i] == '<') return false;
  return Tem(t, "municipal") && Tem(t, "inicial") && Tem(t, "final");
}

namespace uObjNFSeImport_NotaControl_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_NotaControl>(),
                        RegisterComponentClass<TObjNFSeImport_ISSNet>(), true);
}  // namespace uObjNFSeImport_NotaControl_

}  // namespace escrita
